#include "finance/receivables/rotinas_receber.h"

#include "common/mensagens.h"
#include "common/relogio.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/formato.h"

#include <QLineEdit>

#include <optional>

namespace zx {

void campo_lista_memoria(db::ClientDataSet& ds, const char* nome, db::ColumnInfo::Type tipo, int tamanho) {
    db::FieldDef f;
    f.name = nome;
    f.type = tipo;
    f.size = tamanho;
    ds.addFieldDef(f);
}

QLineEdit* edit_nomeado(QWidget* pai, const char* nome, bool leitura) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (leitura) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    return e;
}

void define_campos_cheque_digitado(db::ClientDataSet& ds) {
    using Tipo = db::ColumnInfo::Type;
    const auto campo = [&ds](const char* nome, Tipo tipo, int tamanho = 0) {
        campo_lista_memoria(ds, nome, tipo, tamanho);
    };
    campo("SEQ", Tipo::Integer);
    campo("BANCO", Tipo::Integer);
    campo("NOME_BANCO", Tipo::String, 50);
    campo("AGENCIA", Tipo::String, 20);
    campo("NUMERO_CONTA", Tipo::String, 20);
    campo("NUMERO_CHEQUE", Tipo::Integer);
    campo("VENCIMENTO", Tipo::Date);
    campo("DIAS", Tipo::Integer);
    campo("VALOR", Tipo::Float);
    campo("TITULAR", Tipo::String, 80);
    campo("OBSERVACAO", Tipo::String, 80);
    ds.addAggregate("TOTAL", "SUM(VALOR)");
    ds.addAggregate("SEQUENCIA", "MAX(SEQ)");
}

void vencimento_digitado(db::ClientDataSet& ds, db::Field& f, const QString& texto, const QDate& base,
                         const QString& invalida, const QString& anterior) {
    if (texto.trimmed().isEmpty() || ui::mascaraVazia(texto, QStringLiteral("##/##/####"))) {
        f.clear();
        ds.fieldByName("DIAS").clear();
        return;
    }
    const std::optional<QDate> d = ui::leData(texto.trimmed());
    if (!d) {
        f.clear();
        ds.fieldByName("DIAS").clear();
        mostra_mensagem(invalida + texto, true);
    }
    if (*d < base) {
        f.clear();
        ds.fieldByName("DIAS").clear();
        mostra_mensagem(anterior, true);
    }
    f = *d;
    ds.fieldByName("DIAS") = static_cast<int>(base.daysTo(*d));
}

void dias_digitados(db::ClientDataSet& ds, const QString& texto, const QDate& base) {
    bool ok = false;
    const int dias = texto.trimmed().toInt(&ok);
    if (!ok) {
        ds.fieldByName("DIAS").clear();
        ds.fieldByName("VENCIMENTO") = relogio().date();
        return;
    }
    ds.fieldByName("DIAS") = dias;
    ds.fieldByName("VENCIMENTO") = base.addDays(dias);
}

}  // namespace zx
