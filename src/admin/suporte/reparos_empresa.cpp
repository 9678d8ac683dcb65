// Company 1 copied into a new company, in one transaction

#include "admin/suporte/reparo.h"
#include "admin/suporte/usuporte.h"
#include "app/udm.h"
#include "common/erros_banco.h"
#include "common/geradores.h"
#include "common/log_erro.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "database/instalacao/instalacao.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "platform/db/win1252.h"

#include <QSet>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zx::admin::suporte {
namespace duplica_empresa {

// Company columns that point to rows of company 1 and so start empty in the copy.
const QSet<QString>& colunas_nulas() {
    static const QSet<QString> nomes = {
        QStringLiteral("PLANO_CONTAS_ESTOQUE_PRODUTO"), QStringLiteral("CFOP_FATURAMENTO_ORDEM_SERVICO"),
        QStringLiteral("CFOP_ECF_ORDEM_SERVICO"),       QStringLiteral("PLANO_CONTAS_ORDEM_SERVICO"),
        QStringLiteral("PLANO_CONTAS_CONHEC_FRETE"),    QStringLiteral("PLANO_CONTAS_CF_VENDA_A_VISTA"),
        QStringLiteral("PLANO_CONTAS_CF_VENDA_A_PRAZO"), QStringLiteral("CFOP_CTE_INTERNA"),
        QStringLiteral("CFOP_CTE_EXTERNA"),             QStringLiteral("LOGO_MARCA"),
        QStringLiteral("CFOP_CTE_OS_INTERNA"),          QStringLiteral("CFOP_CTE_OS_EXTERNA"),
        QStringLiteral("CFOP_ASSISTENCIA_INTERNA"),     QStringLiteral("CFOP_ASSISTENCIA_EXTERNA"),
        QStringLiteral("CFOP_SERVICO_INTERNA"),         QStringLiteral("CFOP_SERVICO_EXTERNA"),
        QStringLiteral("CENTRO_CUSTO_CUPOM_FISCAL"),    QStringLiteral("CENTRO_CUSTO_ORDEM_SERVICO"),
        QStringLiteral("INSTRUCAO_COBRANCA_OS"),        QStringLiteral("INSTRUCAO_COBRANCA_ECF"),
        QStringLiteral("FORMA_PAGAMENTO_DINHEIRO"),     QStringLiteral("FORMA_PAGAMENTO_CARTAO_CREDITO"),
        QStringLiteral("FORMA_PAGAMENTO_CARTAO_DEBITO"), QStringLiteral("FORMA_PAGAMENTO_CARTAO_SCCARD"),
        QStringLiteral("FORMA_PAGTO_VALE_ALIMENTACAO"), QStringLiteral("FORMA_PAGAMENTO_CHEQUE_CLIENTE"),
        QStringLiteral("FORMA_PAGAMENTO_CHEQUE_EMITIDO"), QStringLiteral("FORMA_PAGTO_CARTAO_BNDES_AVIST"),
        QStringLiteral("PRODUTO_FRANQUIA_ORDEM_SERVICO"), QStringLiteral("SITUACAO_RENEGOCIACAO_TITULO"),
        QStringLiteral("SITUACAO_TITULO_CONVENIO"),     QStringLiteral("SITUACAO_TITULO"),
        QStringLiteral("CIDADE"),                       QStringLiteral("CIDADE_CONTABILIDADE"),
        QStringLiteral("REGIME_TRITUTARIO_NOTA_VENDA"), QStringLiteral("FORNECEDOR_CARTAO_BNDS"),
        QStringLiteral("FORMA_PAGTO_CARTAO_BNDS_AVIST"), QStringLiteral("FORNECEDOR_CARTAO_BNDES"),
        QStringLiteral("REMETENTE_PADRAO_CTE"),         QStringLiteral("TOMADOR_SERVICO_CTE"),
    };
    return nomes;
}

// The company's catalogues, in the order their references need.
const std::vector<const char*>& tabelas_copiadas() {
    static const std::vector<const char*> tabelas = {
        "CAD_USUARIO_SISTEMA",   "CAD_PRIVILEGIO_ACESSO",      "CAD_UNIDADE_MEDIDA_PRODUTO",
        "CAD_PLANO_CONTAS",      "CAD_INSTRUCAO_COBRANCA",     "CAD_CENTRO_CUSTO",
        "CAD_FORMA_PAGAMENTO",   "CAD_SITUACAO_TITULO",        "CAD_NATUREZA_OPERACAO",
        "CAD_REGISTRO_TELA_FAVORITO", "CAD_LEGISLACAO",
    };
    return tabelas;
}

// The users' code is unique across companies (persons and screens refer to it alone), so the
// copied users get new codes: company 1's shifted past the greatest code in use, the same shift
// in the columns that point to them.
struct ColunaUsuario {
    const char* tabela;
    const char* coluna;
};
constexpr ColunaUsuario kColunasUsuario[] = {
    {"CAD_USUARIO_SISTEMA", "CADASTRO"},
    {"CAD_PRIVILEGIO_ACESSO", "USUARIO_SISTEMA"},
    {"CAD_REGISTRO_TELA_FAVORITO", "USUARIO"},
};
constexpr const char* kTabelaUsuario = "CAD_USUARIO_SISTEMA";

bool coluna_usuario(const QString& tabela, const QString& coluna) {
    for (const ColunaUsuario& c : kColunasUsuario) {
        if (tabela == QLatin1String(c.tabela) && coluna == QLatin1String(c.coluna)) {
            return true;
        }
    }
    return false;
}

struct Coluna {
    QString nome;
    int tipo;  // RDB$FIELD_TYPE
};

constexpr int kTipoFloat = 10;
constexpr int kTipoDouble = 27;

// Stored columns only (a computed one takes no value), in the table's order.
std::vector<Coluna> colunas_tabela(db::Connection& banco, db::Transaction& tx, const QString& tabela) {
    db::Statement st(banco,
                     R"sql(SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE
FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE
WHERE RF.RDB$RELATION_NAME = :TABELA AND F.RDB$COMPUTED_BLR IS NULL
ORDER BY RF.RDB$FIELD_POSITION)sql",
                     &tx);
    st.param("TABELA") = tabela;
    st.execute();
    std::vector<Coluna> colunas;
    while (st.next()) {
        colunas.push_back({st.field(0).asString(), st.field(1).asInteger()});
    }
    return colunas;
}

QString identificador(const QString& nome) {
    QString n = nome;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

QString sufixo(int empresa) {
    return completa_zeros_esquerda(QString::number(empresa), 3);
}

// One copy, in one transaction: statements that fail are listed and the copy goes on, so the
// technician sees every problem at once; any failure rolls the whole copy back.
class Duplicacao {
public:
    explicit Duplicacao(db::Connection& banco)
        : banco_(banco), tx_(banco, db::TransactionOptions{.wait = true, .lockTimeout = 30}) {}

    // The failures; empty when the new company was committed.
    QStringList executa() {
        try {
            tx_.start();
            novo_ = static_cast<int>(numero(QStringLiteral("SELECT MAX(CADASTRO) FROM CAD_EMPRESA"))) + 1;
            deslocamento_usuario_ =
                numero(QStringLiteral("SELECT MAX(CADASTRO) FROM %1").arg(QLatin1String(kTabelaUsuario)));
            copia_empresa();
            for (const char* tabela : tabelas_copiadas()) {
                copia_tabela(QString::fromLatin1(tabela));
            }
            cria_geradores();
            if (problemas_.isEmpty()) {
                tenta(QStringLiteral("Geradores de ") + QLatin1String(kTabelaUsuario),
                      [this] { avanca_geradores_usuario(); });
            }
            if (problemas_.isEmpty()) {
                tx_.commit();
                return {};
            }
        } catch (const db::Error& e) {
            registra(QStringLiteral("CAD_EMPRESA"), e);
        }
        if (tx_.active()) {
            limpa_sem_falha([this] { tx_.rollback(); });
        }
        return problemas_;
    }

private:
    // The one number a query reads (0 for none).
    std::int64_t numero(const QString& sql) {
        db::Statement st(banco_, sql.toStdString(), &tx_);
        st.execute();
        return st.next() && !st.field(0).isNull() ? st.field(0).asInt64() : 0;
    }

    void registra(const QString& onde, const db::Error& e) {
        grava_log_erro(onde + QStringLiteral(": ") + e.message());
        problemas_ << onde + QStringLiteral(": ") + mensagem_erro_banco(e, &banco_, onde);
    }

    // Runs one step; a refusal is listed and the transaction goes on without it.
    void tenta(const QString& onde, const std::function<void()>& passo) {
        try {
            passo();
        } catch (const db::Error& e) {
            registra(onde, e);
        }
    }

    // Company 1's rows of `tabela` (by its company column `chave`) inserted for the new company,
    // each column through `valor` (its own value when that gives nothing). Every value travels
    // inside the engine: only names read from the catalogue enter the text. Answers the rows.
    std::int64_t insere_copia(const QString& tabela, const QString& chave,
                              const std::function<QString(const Coluna&)>& valor) {
        QStringList nomes;
        QStringList valores;
        for (const Coluna& c : colunas_tabela(banco_, tx_, tabela)) {
            nomes << identificador(c.nome);
            const QString proprio = c.nome == chave ? QStringLiteral("CAST(:NOVA AS INTEGER)") : valor(c);
            valores << (proprio.isEmpty() ? identificador(c.nome) : proprio);
        }
        if (nomes.isEmpty()) {
            throw db::Error(db::toWin1252(QStringLiteral("Tabela %1 não encontrada.").arg(tabela)));
        }
        db::Statement st(banco_,
                         QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE %4 = 1")
                             .arg(identificador(tabela), nomes.join(QStringLiteral(", ")),
                                  valores.join(QStringLiteral(", ")), identificador(chave))
                             .toStdString(),
                         &tx_);
        st.param("NOVA") = novo_;
        if (st.hasParam("DESLOCAMENTO")) {
            st.param("DESLOCAMENTO") = deslocamento_usuario_;
        }
        st.execute();
        return st.rowsAffected();
    }

    void copia_empresa() {
        const QString tabela = QStringLiteral("CAD_EMPRESA");
        tenta(tabela, [&] {
            const std::int64_t linhas = insere_copia(tabela, QStringLiteral("CADASTRO"), [](const Coluna& c) {
                if (colunas_nulas().contains(c.nome)) {
                    return QStringLiteral("NULL");
                }
                if (c.tipo == kTipoDouble || c.tipo == kTipoFloat) {
                    return QStringLiteral("COALESCE(%1, 0)").arg(identificador(c.nome));
                }
                return QString();
            });
            if (linhas == 0) {
                problemas_ << tabela + QStringLiteral(": Empresa \"1\" não cadastrada.");
                return;
            }
            assina_empresa();
        });
    }

    // The copy carries company 1's row hash; it gets its own, or "0" when company 1's was
    // already broken, as the repairs mark a row that was tampered with.
    void assina_empresa() {
        QByteArray gravado;
        {
            db::Statement st(banco_, "SELECT HASH_MD5 FROM CAD_EMPRESA WHERE CADASTRO = 1", &tx_);
            st.execute();
            if (st.next() && !st.field(0).isNull()) {
                gravado = QByteArray::fromStdString(st.field(0).asBytes());
            }
        }
        const bool integro = !gravado.isEmpty() && gravado == instalacao::hash_empresa(banco_, 1, &tx_);
        db::Statement up(banco_,
                         "UPDATE CAD_EMPRESA SET HASH_MD5 = :HASH, HASH_MD5_QUANTIDADE = :QUANTIDADE "
                         "WHERE CADASTRO = :CADASTRO",
                         &tx_);
        up.param("HASH") =
            db::Value::bytes(integro ? instalacao::hash_empresa(banco_, novo_, &tx_).toStdString() : "0");
        up.param("QUANTIDADE") = integro ? instalacao::kColunasHashEmpresa : 0;
        up.param("CADASTRO") = novo_;
        up.execute();
    }

    // The database's own generators, by name.
    QStringList geradores() {
        db::Statement st(banco_,
                         "SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS "
                         "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1",
                         &tx_);
        st.execute();
        QStringList nomes;
        while (st.next()) {
            nomes << st.field(0).asString();
        }
        return nomes;
    }

    // Company 1's generators ("..._001") for the new company, in the copy's transaction: the
    // engine makes them visible at the commit and drops them with a rollback. Those of the
    // copied catalogues go on from company 1's value (the users' from the greatest user code),
    // so that new rows do not draw the codes the copied rows already hold; the others start at
    // 0. A generator the new company already has is left as it stands.
    void cria_geradores() {
        const QStringList existentes = geradores();
        QSet<QString> copiadas;
        for (const char* t : tabelas_copiadas()) {
            copiadas.insert(QString::fromLatin1(t).left(27));
        }
        const QSet<QString> presentes(existentes.begin(), existentes.end());
        const QString de = QStringLiteral("_001");
        for (const QString& gerador : existentes) {
            if (!gerador.endsWith(de)) {
                continue;
            }
            const QString base = gerador.left(gerador.size() - de.size());
            const QString novo = base + QLatin1Char('_') + sufixo(novo_);
            if (presentes.contains(novo)) {
                continue;
            }
            tenta(QStringLiteral("Gerador ") + novo, [&] {
                std::int64_t inicio = 0;
                if (base == QLatin1String(kTabelaUsuario)) {
                    inicio = numero(QStringLiteral("SELECT MAX(CADASTRO) FROM %1").arg(QLatin1String(kTabelaUsuario)));
                } else if (copiadas.contains(base)) {
                    inicio = numero(QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(identificador(gerador)));
                }
                banco_.executeImmediate((QStringLiteral("CREATE SEQUENCE %1 START WITH %2")
                                             .arg(identificador(novo))
                                             .arg(inicio))
                                            .toStdString(),
                                        &tx_);
            });
        }
    }

    // The copied users took codes past every company's generator, and a code is unique across
    // companies: each company's user generator goes past the greatest code, or its next user
    // would take a copy's code. Generators move outside transactions, so a copy rolled back
    // afterwards leaves only a gap in the codes.
    void avanca_geradores_usuario() {
        const std::int64_t maior =
            numero(QStringLiteral("SELECT MAX(CADASTRO) FROM %1").arg(QLatin1String(kTabelaUsuario)));
        const QString prefixo = QLatin1String(kTabelaUsuario) + QLatin1Char('_');
        for (const QString& gerador : geradores()) {
            bool numerico = false;
            gerador.mid(prefixo.size()).toInt(&numerico);
            if (!gerador.startsWith(prefixo) || !numerico || gerador == prefixo + sufixo(novo_)) {
                continue;
            }
            avanca_gerador_nomeado_ate(banco_, gerador, maior);
        }
    }

    void copia_tabela(const QString& tabela) {
        tenta(tabela, [&] {
            insere_copia(tabela, QStringLiteral("EMPRESA"), [&](const Coluna& c) {
                return coluna_usuario(tabela, c.nome)
                           ? QStringLiteral("%1 + CAST(:DESLOCAMENTO AS INTEGER)").arg(identificador(c.nome))
                           : QString();
            });
        });
    }

    db::Connection& banco_;
    db::Transaction tx_;
    int novo_ = 0;
    std::int64_t deslocamento_usuario_ = 0;
    QStringList problemas_;
};

void duplica_cadastro_empresa(Tfrmsuporte&) {
    if (!confirma_reparo(QStringLiteral("Deseja duplicar o cadastro da empresa \"1\"?"))) {
        return;
    }
    Duplicacao copia(dm->Firebird);
    const QStringList problemas = copia.executa();
    if (!problemas.isEmpty()) {
        mostra_mensagem(QStringLiteral("Houveram problemas na Duplicação. Verifique...\r\n\r\n") +
                        problemas.join(QStringLiteral("\r\n")));
        return;
    }
    mostra_mensagem(QStringLiteral("Cadastro da Empresa \"1\" Duplicado com Sucesso!"));
}

}  // namespace duplica_empresa

void registra_reparos_empresa() {
    registra_reparo(QStringLiteral("N21DuplicarocadastrodaEmpresa11"),
                    duplica_empresa::duplica_cadastro_empresa);
}

}  // namespace zx::admin::suporte
