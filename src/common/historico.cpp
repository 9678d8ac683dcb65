#include "common/historico.h"

#include "common/erros_banco.h"
#include "common/geradores.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/provider.h"
#include "platform/db/transaction.h"
#include "platform/db/win1252.h"

#include <charconv>
#include <memory>

namespace zx {
namespace {

using T = db::ColumnInfo::Type;

struct Auditoria {
    db::Connection* conexao = nullptr;
    std::unique_ptr<db::Provider> provider;
    db::ClientDataSet dataset;
};

Auditoria& auditoria() {
    static Auditoria a;
    return a;
}

QString numeroBrasil(double d) {
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, d);
    return QString::fromLatin1(buf, static_cast<int>(p - buf)).replace(QLatin1Char('.'), QLatin1Char(','));
}

// A column that holds a password (SENHA, EMAIL_SENHA, SENHA_FTP), not a switch that asks for
// one (USA_SENHA_...) nor the administrator who gave one (USUARIO_SENHA_PREVENCAO).
bool guarda_senha(const QString& nome) {
    return nome == QLatin1String("SENHA") || nome.startsWith(QLatin1String("SENHA_")) ||
           nome.endsWith(QLatin1String("_SENHA"));
}

bool ignorado(const db::Field& f) {
    // Passwords, even in their stored form, never reach the audit text; nor do blobs, text
    // blobs (memos) included.
    const QString nome = QString::fromStdString(f.fieldName());
    return f.dataType() == T::Blob || f.dataType() == T::Memo || f.fieldKind() != db::FieldKind::Data || nome.contains(QLatin1String("LAST_")) ||
           guarda_senha(nome);
}

bool iguais(const db::Field& f, const db::Value& novo, const db::Value& antigo) {
    if (novo.isNull() || antigo.isNull()) {
        return novo.isNull() == antigo.isNull();
    }
    switch (f.dataType()) {
        case T::Integer:
        case T::BigInt: return novo.asInt64() == antigo.asInt64();
        case T::Float:
        case T::Numeric: return novo.asDouble() == antigo.asDouble();
        default: return texto_valor_campo(f, novo) == texto_valor_campo(f, antigo);
    }
}

QString entrada(const ItensAlterados& i, const QStringList ItensAlterados::*lista, int n) {
    const QStringList& l = i.*lista;
    return n < l.size() ? l[n] : QString();
}

}  // namespace

void limpa_linhas_historico() {
    for (QString& l : linhas_historico) {
        l.clear();
    }
    contador_linhas_historico = 0;
}

QString linha_historico(const QString& campo, const QString& valor) {
    return (QLatin1Char('[') + campo + QLatin1Char(']')).rightJustified(33, QLatin1Char(' ')) +
           QStringLiteral(" = [") + valor + QLatin1Char(']');
}

void registra_linha_historico(int linha, const QString& campo, const QString& valor) {
    if (linha >= 1 && linha <= kMaximoLinhasHistorico) {
        linhas_historico[static_cast<std::size_t>(linha)] = linha_historico(campo, valor);
    }
}

QString texto_valor_campo(const db::Field& campo, const db::Value& valor) {
    if (valor.isNull()) {
        return {};
    }
    switch (campo.dataType()) {
        case T::Float:
        case T::Numeric: return numeroBrasil(valor.asDouble());
        case T::Date: return valor.asDate().toString(QStringLiteral("dd/MM/yyyy"));
        case T::Time: return valor.asTime().toString(QStringLiteral("HH:mm:ss"));
        case T::Timestamp: {
            const QDateTime dt = valor.asDateTime();
            return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                            : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        }
        case T::Boolean: return valor.asBoolean() ? QStringLiteral("True") : QStringLiteral("False");
        default: return valor.asString();
    }
}

void monta_historico_alteracoes(const db::DeltaRecord& registro) {
    limpa_linhas_historico();
    for (int i = 0; i < registro.fieldCount(); ++i) {
        const db::Field& f = registro.field(i);
        if (ignorado(f)) {
            continue;
        }
        const db::Value& novo = registro.newValue(i);
        bool lista = false;
        switch (registro.kind()) {
            case db::UpdateKind::Insert:
            case db::UpdateKind::Delete:
                lista = !texto_valor_campo(f, novo).trimmed().isEmpty();
                break;
            case db::UpdateKind::Modify:
                lista = f.isKey() || !iguais(f, novo, registro.oldValue(i));
                break;
        }
        if (lista && contador_linhas_historico < kMaximoLinhasHistorico) {
            ++contador_linhas_historico;
            registra_linha_historico(contador_linhas_historico, QString::fromStdString(f.fieldName()),
                                     texto_valor_campo(f, novo));
        }
    }
}

void configura_historico_sistema(db::Connection* historico) {
    Auditoria& a = auditoria();
    a.dataset.close();
    a.conexao = historico;
    a.provider.reset();
    if (!historico) {
        return;
    }
    a.provider = std::make_unique<db::Provider>(*historico, "HISTORICO_SISTEMA");
    a.provider->setSql("SELECT * FROM HISTORICO_SISTEMA WHERE EMPRESA = :EMPRESA AND NUMERO = -1");
    a.dataset.setProvider(a.provider.get());
    // The audit trail shows its own failures in the user's words; the engine's text goes to
    // the log, as nothing else keeps it.
    a.dataset.onReconcileError = [historico](db::ClientDataSet&, const db::Error& e, db::UpdateKind) {
        trata_erro_banco(e, historico, QStringLiteral("HISTORICO_SISTEMA"));
    };
}

void descarta_historico_pendente() {
    Auditoria& a = auditoria();
    if (!a.provider || !a.dataset.active()) {
        return;
    }
    a.dataset.cancel();
    if (a.dataset.changeCount() > 0) {
        a.dataset.cancelUpdates();
    }
}

db::Connection* conexao_historico_sistema() {
    return auditoria().conexao;
}

db::ClientDataSet& cdshistorico_sistema() {
    Auditoria& a = auditoria();
    if (!a.provider) {
        throw db::Error(db::toWin1252(QStringLiteral(
            "O Banco de Dados do Histórico do Sistema (HISTORICO_SISTEMA.FDB) não está Configurado. "
            "Verifique...")));
    }
    if (!a.dataset.active()) {
        a.provider->param("EMPRESA") = empresa_atual;
        a.dataset.open();
    }
    return a.dataset;
}

void grava_historico_sistema_itens(const QString& tabela, int tipo, const ItensAlterados& itens) {
    db::ClientDataSet& ds = cdshistorico_sistema();
    conexao_historico_sistema()->defaultTransaction().startIfNone();
    ds.cancel();
    ds.append();
    ds.fieldByName("EMPRESA") = empresa_atual;
    ds.fieldByName("NUMERO") = gera_numero_historico_sistema(*conexao_historico_sistema());
    ds.fieldByName("USUARIO_SISTEMA") = usuario_logado;
    ds.fieldByName("NOME_USUARIO_SISTEMA") = nome_usuario_logado;
    ds.fieldByName("TELA_SISTEMA") = tela_sistema_atual;
    ds.fieldByName("NOME_TABELA") = tabela;
    static const char* const status[] = {"Alteração", "Inclusão", "Exclusão"};
    ds.fieldByName("STATUS") = tipo >= 0 && tipo <= 2 ? QString::fromUtf8(status[tipo]) : QString();
    QString texto;
    for (int i = 1; i <= contador_linhas_historico; ++i) {
        texto += linhas_historico[static_cast<std::size_t>(i)] + QLatin1Char('\r');
    }
    if (!itens.produto.isEmpty() && !itens.produto.front().isEmpty()) {
        texto += QLatin1Char('\r');
    }
    for (int i = 0; i < itens.seq.size(); ++i) {
        if (itens.seq[i].isEmpty()) {
            continue;
        }
        texto += (QStringLiteral("[PRODUTO ") + itens.seq[i] + QLatin1Char(']')).rightJustified(33, QLatin1Char(' ')) +
                 QLatin1Char('\r');
        texto += linha_historico(QStringLiteral("CODIGO"), entrada(itens, &ItensAlterados::produto, i)) + QLatin1Char('\r');
        texto += linha_historico(QStringLiteral("QUANTIDADE"), entrada(itens, &ItensAlterados::quantidade, i)) +
                 QLatin1Char('\r');
        texto += linha_historico(QStringLiteral("VALOR"), entrada(itens, &ItensAlterados::valor, i)) + QLatin1Char('\r');
        if (!entrada(itens, &ItensAlterados::natureza, i).isEmpty()) {
            texto += linha_historico(QStringLiteral("NATUREZA_OPERACAO"), entrada(itens, &ItensAlterados::natureza, i)) +
                     QLatin1Char('\r');
        }
        if (!entrada(itens, &ItensAlterados::status, i).isEmpty()) {
            texto += linha_historico(QStringLiteral("STATUS"), entrada(itens, &ItensAlterados::status, i)) +
                     QLatin1Char('\r');
        }
        texto += linha_historico(QStringLiteral("OPERACAO"), entrada(itens, &ItensAlterados::operacao, i)) +
                 QLatin1Char('\r');
    }
    ds.fieldByName("TEXTO") = texto;
    ds.post();
}

void grava_historico_sistema(const QString& tabela, int tipo) {
    grava_historico_sistema_itens(tabela, tipo, ItensAlterados{});
}

QString monta_filtro_historico_registro(db::ClientDataSet& dataset) {
    // The values come from the record; quotes and LIKE wildcards in them stay literal.
    auto literal = [](QString v) {
        v.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
            .replace(QLatin1Char('%'), QLatin1String("\\%"))
            .replace(QLatin1Char('_'), QLatin1String("\\_"))
            .replace(QLatin1Char('\''), QLatin1String("''"));
        return v;
    };
    QString filtro;
    for (int i = 0; i < dataset.fieldCount(); ++i) {
        const db::Field& f = dataset.field(i);
        if (!f.isKey()) {
            continue;
        }
        filtro += QStringLiteral(" AND TEXTO LIKE '%") +
                  literal(QLatin1Char('[') + QString::fromStdString(f.fieldName()) + QStringLiteral("] = [") +
                          texto_valor_campo(f, f.value()) + QLatin1Char(']')) +
                  QStringLiteral("%' ESCAPE '\\'");
    }
    return filtro;
}

void registra_historico_provider(db::Provider& provider, std::function<bool()> tomaChave,
                                 const QString& campoChave) {
    provider.beforeUpdateRecord = [tomaChave, campo = campoChave.toStdString()](
                                      db::Provider& p, db::DeltaRecord& delta, db::UpdateKind kind, bool&) {
        if (kind == db::UpdateKind::Insert && tomaChave && tomaChave()) {
            delta.setNewValue(campo, gera_proximo_codigo(p.connection(), QString::fromStdString(p.name())));
        }
        monta_historico_alteracoes(delta);
        grava_historico_sistema(QString::fromStdString(p.name()), static_cast<int>(kind));
    };
}

}  // namespace zx
