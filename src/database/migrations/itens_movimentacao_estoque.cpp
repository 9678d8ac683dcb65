// The lines of a stock movement came without a key: the window now tells them apart by
// (EMPRESA, NUMERO, SEQ). Existing lines are numbered 1..n within their movement in the order
// they are stored, after any number a stopped run already gave; the step acts until the key stands.
// A line without a company was never posted to any product (the triggers find none) and no
// window or report reaches it: it goes. A line of a company without a movement number did post
// its stock: the company's such lines are gathered into one new movement, without a date, so the
// user can see them and undo them through the window. Renumbering and regrouping change no
// product, bar code, reason or quantity, so the stock triggers post nothing.

#include "database/migrations/itens_movimentacao_estoque.h"

#include "common/metadados_banco.h"
#include "common/uglobal.h"
#include "database/migrations/colunas_esquema_base.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"
#include "platform/db/statement.h"

#include <QList>

#include <algorithm>

namespace zx {
namespace itens_movimentacao {

const QString kItens = QStringLiteral("MOV_IT_MOVIMENTACAO_ESTOQUE");
const QString kMovimento = QStringLiteral("MOV_MOVIMENTACAO_ESTOQUE");

// The first column of each row of a query with integer parameters.
QList<qint64> inteiros(db::Connection& c, const QString& sql, const QList<qint64>& parametros = {}) {
    db::Statement st(c, sql.toStdString());
    for (int i = 0; i < parametros.size(); ++i) {
        st.param(i) = parametros[i];
    }
    st.execute();
    QList<qint64> r;
    while (st.next()) {
        r.append(st.field(0).isNull() ? 0 : st.field(0).asInt64());
    }
    st.close();
    return r;
}

bool chave_completa(db::Connection& c) {
    return inteiros(c,
                    QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS RC JOIN RDB$INDEX_SEGMENTS S "
                                   "ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME WHERE RC.RDB$RELATION_NAME = '%1' "
                                   "AND RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND "
                                   "(TRIM(S.RDB$FIELD_NAME) || ':' || S.RDB$FIELD_POSITION) IN "
                                   "('EMPRESA:0', 'NUMERO:1', 'SEQ:2')")
                        .arg(kItens))
               .value(0) == 3 &&
           inteiros(c, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS RC JOIN RDB$INDEX_SEGMENTS S "
                                      "ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME WHERE RC.RDB$RELATION_NAME = '%1' "
                                      "AND RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'")
                           .arg(kItens))
                   .value(0) == 3;
}

bool obrigatoria(db::Connection& c, const QString& coluna) {
    return inteiros(c, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F "
                                      "ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = '%1' "
                                      "AND RF.RDB$FIELD_NAME = '%2' AND COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0) = 1")
                              .arg(kItens, coluna))
               .value(0) == 1;
}

// The lines of each company that name no movement go to a new movement numbered after every
// number the company used, taken from its generator so the window never hands it out again.
void agrupa_linhas_sem_movimento(MotorAtualizacao& m) {
    db::Connection& c = m.principal();
    for (const qint64 empresa :
         inteiros(c, QStringLiteral("SELECT DISTINCT EMPRESA FROM %1 WHERE NUMERO IS NULL AND EMPRESA IS NOT NULL "
                                    "ORDER BY 1")
                         .arg(kItens))) {
        const QString gerador = kMovimento + QLatin1Char('_') + completa_zeros_esquerda(QString::number(empresa), 3);
        m.cria_gerador(gerador);
        const qint64 usado = std::max(
            inteiros(c, QStringLiteral("SELECT MAX(NUMERO) FROM %1 WHERE EMPRESA = ?").arg(kMovimento), {empresa})
                .value(0),
            inteiros(c, QStringLiteral("SELECT MAX(NUMERO) FROM %1 WHERE EMPRESA = ?").arg(kItens), {empresa})
                .value(0));
        const qint64 atual =
            inteiros(c, QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(gerador)).value(0);
        if (usado > atual) {
            m.executa_comando_sql(QStringLiteral("SET GENERATOR %1 TO %2").arg(gerador).arg(usado));
        }
        const qint64 numero =
            inteiros(c, QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(gerador)).value(0);
        // One statement: the movement never stands without its lines.
        m.executa_comando_sql(QStringLiteral("EXECUTE BLOCK AS\n"
                                             "BEGIN\n"
                                             "  INSERT INTO %1 (EMPRESA, NUMERO) VALUES (%3, %4);\n"
                                             "  UPDATE %2 SET NUMERO = %4 WHERE EMPRESA = %3 AND NUMERO IS NULL;\n"
                                             "END")
                                  .arg(kMovimento, kItens)
                                  .arg(empresa)
                                  .arg(numero));
    }
}

}  // namespace itens_movimentacao

void completa_movimentacao_estoque(MotorAtualizacao& m) {
    m.confirma_alteracoes_pendentes();
    for (const QString& tabela : {itens_movimentacao::kItens, itens_movimentacao::kMovimento,
                                  QStringLiteral("MOV_NOTA_FISCAL_COMPRA")}) {
        adiciona_colunas_esquema_base(m, tabela);
    }
    m.confirma_alteracoes_pendentes();
    db::Connection& c = m.principal();
    if (itens_movimentacao::chave_completa(c)) {
        return;
    }

    m.executa_comando_sql(QStringLiteral("DELETE FROM %1 WHERE EMPRESA IS NULL").arg(itens_movimentacao::kItens));
    itens_movimentacao::agrupa_linhas_sem_movimento(m);
    m.executa_comando_sql(
        QStringLiteral("EXECUTE BLOCK AS\n"
                       "  DECLARE VARIABLE VEMPRESA INTEGER;\n"
                       "  DECLARE VARIABLE VNUMERO INTEGER;\n"
                       "  DECLARE VARIABLE VCHAVE CHAR(8) CHARACTER SET OCTETS;\n"
                       "  DECLARE VARIABLE VANTERIOR_EMPRESA INTEGER;\n"
                       "  DECLARE VARIABLE VANTERIOR_NUMERO INTEGER;\n"
                       "  DECLARE VARIABLE VSEQ INTEGER;\n"
                       "BEGIN\n"
                       "  FOR SELECT EMPRESA, NUMERO, RDB$DB_KEY FROM %1\n"
                       "       WHERE SEQ IS NULL\n"
                       "       ORDER BY EMPRESA, NUMERO, RDB$DB_KEY\n"
                       "        INTO :VEMPRESA, :VNUMERO, :VCHAVE\n"
                       "  DO\n"
                       "  BEGIN\n"
                       "    IF (VEMPRESA IS DISTINCT FROM VANTERIOR_EMPRESA OR VNUMERO IS DISTINCT FROM VANTERIOR_NUMERO) THEN\n"
                       "    BEGIN\n"
                       "      VSEQ = COALESCE((SELECT MAX(SEQ) FROM %1 WHERE EMPRESA = :VEMPRESA AND NUMERO = :VNUMERO), 0);\n"
                       "      VANTERIOR_EMPRESA = VEMPRESA;\n"
                       "      VANTERIOR_NUMERO = VNUMERO;\n"
                       "    END\n"
                       "    VSEQ = VSEQ + 1;\n"
                       "    UPDATE %1 SET SEQ = :VSEQ WHERE RDB$DB_KEY = :VCHAVE;\n"
                       "  END\n"
                       "END")
            .arg(itens_movimentacao::kItens));
    for (const QString& coluna : {QStringLiteral("EMPRESA"), QStringLiteral("NUMERO"), QStringLiteral("SEQ")}) {
        if (!itens_movimentacao::obrigatoria(c, coluna)) {
            m.executa_comando_sql(QStringLiteral("ALTER TABLE %1 ALTER %2 SET NOT NULL").arg(itens_movimentacao::kItens, coluna));
        }
    }
    m.confirma_alteracoes_pendentes();
    // A key some database gave the lines on other columns makes way for this one.
    const QString outra = obtem_chave_primaria_tabela(c, itens_movimentacao::kItens);
    if (!outra.isEmpty()) {
        m.executa_comando_sql(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2").arg(itens_movimentacao::kItens, outra));
    }
    m.executa_comando_sql(QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT PK_%1 PRIMARY KEY (EMPRESA, NUMERO, SEQ)")
                              .arg(itens_movimentacao::kItens));
    m.confirma_alteracoes_pendentes();
}

void registra_passo_itens_movimentacao_estoque(RegistroAtualizacao& registro) {
    // Behind the newest month's gate: it runs on every update and acts only while a column or the
    // lines' key is missing.
    registro.registra_passo(
        {2019, 9, 90, QStringLiteral("completa_movimentacao_estoque"), completa_movimentacao_estoque});
}

}  // namespace zx
