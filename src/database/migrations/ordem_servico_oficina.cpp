#include "database/migrations/ordem_servico_oficina.h"

#include "common/metadados_banco.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"
#include "platform/db/statement.h"

#include <QString>
#include <QStringList>

namespace zx {
namespace ordem_servico_oficina {
namespace {

struct IndiceOrdem {
    const char* nome;
    const char* colunas;
};

// Only the status index leads with the company: an index whose statistics were taken on an empty
// table looks as good as any other to the optimizer, and the company's orders of one status
// would then be read through one that only narrows by the company.
const IndiceOrdem kIndicesOrdem[] = {
    // The management desk lists one status of the company: the open few among its whole history.
    {"IDX_MOV_ORDEM_SERVICO_STATUS", "EMPRESA, STATUS"},
    // A vehicle's open order and its previous odometer reading.
    {"IDX_MOV_ORDEM_SERVICO_VEICULO", "VEICULO, EMPRESA"},
    // The newest version of a job.
    {"IDX_MOV_ORDEM_SERVICO_ORIGINAL", "NUMERO_ORDEM_SERVICO_ORIGINAL, EMPRESA"},
};

bool tem_valor_padrao(db::Connection& banco, const char* tabela, const char* coluna) {
    db::Statement st(banco, R"sql(SELECT RDB$DEFAULT_SOURCE FROM RDB$RELATION_FIELDS
                                  WHERE RDB$RELATION_NAME = :TABELA AND RDB$FIELD_NAME = :COLUNA)sql");
    st.param("TABELA") = tabela;
    st.param("COLUNA") = coluna;
    st.execute();
    return st.next() && !st.field(0).isNull() && !st.field(0).asString().trimmed().isEmpty();
}

// The orders' key to their vehicle, whatever name the database gave it.
bool tem_chave_veiculo(db::Connection& banco) {
    db::Statement st(banco, R"sql(SELECT FIRST 1 1 FROM RDB$RELATION_CONSTRAINTS RC
  JOIN RDB$REF_CONSTRAINTS R ON R.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME
  JOIN RDB$RELATION_CONSTRAINTS U ON U.RDB$CONSTRAINT_NAME = R.RDB$CONST_NAME_UQ
 WHERE RC.RDB$RELATION_NAME = 'MOV_ORDEM_SERVICO' AND RC.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'
   AND U.RDB$RELATION_NAME = 'CAD_VEICULO')sql");
    st.execute();
    return st.next();
}

// Orders of a vehicle that is no longer there: the key cannot be added over them.
bool tem_ordem_sem_veiculo(db::Connection& banco) {
    db::Statement st(banco, R"sql(SELECT FIRST 1 1 FROM MOV_ORDEM_SERVICO O
 WHERE O.VEICULO IS NOT NULL
   AND NOT EXISTS (SELECT 1 FROM CAD_VEICULO V WHERE V.EMPRESA = O.EMPRESA AND V.CADASTRO = O.VEICULO))sql");
    st.execute();
    return st.next();
}

// The employee lines' keys to the items over the given line column (SEQ: the line's own number,
// which an order with more lines than items breaks; ITEM: the item's SEQ the line belongs to).
QStringList chaves_linhas_item(db::Connection& banco, const char* coluna) {
    db::Statement st(banco, R"sql(SELECT TRIM(RC.RDB$CONSTRAINT_NAME) FROM RDB$RELATION_CONSTRAINTS RC
  JOIN RDB$REF_CONSTRAINTS R ON R.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME
  JOIN RDB$RELATION_CONSTRAINTS U ON U.RDB$CONSTRAINT_NAME = R.RDB$CONST_NAME_UQ
 WHERE RC.RDB$RELATION_NAME = 'MOV_IT_ORDEM_SERVICO_FUNCIO' AND RC.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'
   AND U.RDB$RELATION_NAME = 'MOV_IT_ORDEM_SERVICO'
   AND EXISTS (SELECT 1 FROM RDB$INDEX_SEGMENTS S
                WHERE S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME AND S.RDB$FIELD_NAME = :COLUNA))sql");
    st.param("COLUNA") = coluna;
    st.execute();
    QStringList nomes;
    while (st.next()) {
        nomes << st.field(0).asString();
    }
    return nomes;
}

// Lines of an item that is not there: the key cannot be added over them.
bool tem_linha_sem_item(db::Connection& banco) {
    db::Statement st(banco, R"sql(SELECT FIRST 1 1 FROM MOV_IT_ORDEM_SERVICO_FUNCIO F
 WHERE NOT EXISTS (SELECT 1 FROM MOV_IT_ORDEM_SERVICO I
                    WHERE I.EMPRESA = F.EMPRESA AND I.NUMERO = F.NUMERO AND I.SEQ = F.ITEM))sql");
    st.execute();
    return st.next();
}

}  // namespace
}  // namespace ordem_servico_oficina

void completa_ordem_servico_oficina(MotorAtualizacao& m) {
    m.confirma_alteracoes_pendentes();
    const QString itens = QStringLiteral("MOV_IT_ORDEM_SERVICO");
    if (verifica_tabela_existe(m.principal(), itens) &&
        verifica_campo_existe(m.principal(), itens, QStringLiteral("REFERENCIA_PRODUTO")) &&
        obtem_tamanho_campo(m.principal(), QStringLiteral("REFERENCIA_PRODUTO"), itens) < 50) {
        m.altera_tipo_campo(QStringLiteral("REFERENCIA_PRODUTO"), itens, QStringLiteral("VARCHAR"),
                            QStringLiteral("50"));
        m.confirma_alteracoes_pendentes();
    }
    const QString veiculo = QStringLiteral("CAD_VEICULO");
    if (verifica_tabela_existe(m.principal(), veiculo) &&
        verifica_campo_existe(m.principal(), veiculo, QStringLiteral("INATIVO")) &&
        !ordem_servico_oficina::tem_valor_padrao(m.principal(), "CAD_VEICULO", "INATIVO")) {
        m.executa_comando_sql(
            QStringLiteral("ALTER TABLE CAD_VEICULO ALTER COLUMN INATIVO SET DEFAULT '1'"));
        m.confirma_alteracoes_pendentes();
    }
    const QString ordem = QStringLiteral("MOV_ORDEM_SERVICO");
    if (!verifica_tabela_existe(m.principal(), ordem)) {
        return;
    }
    for (const ordem_servico_oficina::IndiceOrdem& i : ordem_servico_oficina::kIndicesOrdem) {
        // Made only where missing.
        m.cria_indice(QString::fromLatin1(i.nome), ordem, QString::fromLatin1(i.colunas));
        m.confirma_alteracoes_pendentes();
    }
    // A vehicle that orders name cannot be deleted. A database that already holds orders of
    // deleted vehicles goes on without the key rather than losing them.
    if (verifica_tabela_existe(m.principal(), veiculo) &&
        !ordem_servico_oficina::tem_chave_veiculo(m.principal()) &&
        !ordem_servico_oficina::tem_ordem_sem_veiculo(m.principal())) {
        m.adiciona_chave_estrangeira(QStringLiteral("EMPRESA, VEICULO"), ordem,
                                     QStringLiteral("EMPRESA, CADASTRO"), veiculo);
        m.confirma_alteracoes_pendentes();
    }
    // An employee line belongs to the item whose SEQ it holds in ITEM; the key the table was made
    // with went through the line's own SEQ, so an order with more lines than items could not be
    // saved. Lines of a missing item keep the database going without the new key.
    const QString linhas = QStringLiteral("MOV_IT_ORDEM_SERVICO_FUNCIO");
    if (verifica_tabela_existe(m.principal(), linhas) && verifica_tabela_existe(m.principal(), itens)) {
        for (const QString& chave : ordem_servico_oficina::chaves_linhas_item(m.principal(), "SEQ")) {
            m.executa_comando_sql(QStringLiteral("ALTER TABLE MOV_IT_ORDEM_SERVICO_FUNCIO DROP CONSTRAINT ") + chave);
            m.confirma_alteracoes_pendentes();
        }
        if (ordem_servico_oficina::chaves_linhas_item(m.principal(), "ITEM").isEmpty() &&
            !ordem_servico_oficina::tem_linha_sem_item(m.principal())) {
            m.adiciona_chave_estrangeira(QStringLiteral("EMPRESA, NUMERO, ITEM"), linhas,
                                         QStringLiteral("EMPRESA, NUMERO, SEQ"), itens);
            m.confirma_alteracoes_pendentes();
        }
    }
}

void registra_passo_ordem_servico_oficina(RegistroAtualizacao& registro) {
    // Behind the newest month's gate, after the listings' step: it runs on every update.
    registro.registra_passo({2019, 9, 100, QStringLiteral("completa_ordem_servico_oficina"),
                             completa_ordem_servico_oficina});
}

}  // namespace zx
