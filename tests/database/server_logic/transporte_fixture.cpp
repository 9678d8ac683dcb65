#include "database/server_logic/transporte_fixture.h"

#include "support/consultas.h"

#include "common/uglobal.h"
#include "database/server_logic/esquema_teste.h"
#include "database/server_logic/instaladores_transporte.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"

#include <QDir>
#include <QFile>

namespace zx::test {
namespace {

void executa_transporte(db::Connection& db, const QString& comando) {
    db.executeImmediate(comando.toStdString());
}

int conta(db::Connection& db, const QString& consulta) {
    db::Statement st(db);
    st.prepare(consulta.toStdString());
    st.execute();
    const int r = st.next() ? st.field(0).asInteger() : 0;
    st.close();
    return r;
}

const ColunaTeste kColunasTransporte[] = {
    {"CAD_PESSOA", "USA_CONDICAO_PAGAMENTO_FIXA", "VARCHAR(1)"},
    {"CAD_PESSOA", "CLI_PERCENTUAL_DESCONTO_VENDA", "DOUBLE PRECISION"},
    {"MOV_NOTA_FISCAL_VENDA", "INDICADOR_FORMA_PAGAMENTO", "INTEGER"},
    {"MOV_IT_PEDIDO_VENDA", "STATUS", "VARCHAR(20)"},
    {"MOV_ORDEM_SERVICO", "SEGURADORA", "INTEGER"},
    {"MOV_ORDEM_SERVICO", "VALOR_FRANQUIA", "DOUBLE PRECISION"},
    {"MOV_ORDEM_SERVICO", "TIPO_ORDEM_SERVICO_MECANICA", "VARCHAR(20)"},
    {"MOV_ORDEM_SERVICO", "DATA_ORCAMENTO", "DATE"},
    {"MOV_ORDEM_SERVICO", "HORA_ORCAMENTO", "VARCHAR(5)"},
    {"MOV_ORDEM_SERVICO", "NOME_CONTATO_ORCAMENTO", "VARCHAR(50)"},
    {"MOV_ORDEM_SERVICO", "VALOR_ORCAMENTO", "DOUBLE PRECISION"},
    {"MOV_ORDEM_SERVICO", "STATUS_ORCAMENTO", "VARCHAR(25)"},
    {"MOV_ORDEM_SERVICO", "OBSERVACAO_ORCAMENTO", "BLOB SUB_TYPE 1 SEGMENT SIZE 240"},
    {"MOV_ORDEM_SERVICO", "USUARIO_SISTEMA_ORCAMENTO", "INTEGER"},
    {"MOV_ORDEM_SERVICO", "NUMERO_CUPOM_FISCAL", "INTEGER"},
    {"MOV_ORDEM_SERVICO", "NUMERO_COO_IMPRESSO_DAV", "INTEGER"},
    {"MOV_ORDEM_SERVICO", "EMISSAO_CRIPTOGRAFADO", "VARCHAR(10)"},
    {"MOV_ORDEM_SERVICO", "DAV_IMPRESSO", "VARCHAR(1)"},
    {"MOV_ORDEM_SERVICO", "NUMERO_SERIE_IMPRESSO_DAV", "VARCHAR(20)"},
    {"MOV_ORDEM_SERVICO", "DAV_IMPRESSO_DATA", "TIMESTAMP"},
    {"MOV_ORDEM_SERVICO", "SERIE_NOTA_DEVOLUCAO", "INTEGER"},
    {"MOV_ORDEM_SERVICO", "NUMERO_NOTA_DEVOLUCAO", "INTEGER"},
    {"CAD_EQUIPAMENTO", "MARCA", "VARCHAR(30)"},
    {"CAD_EQUIPAMENTO", "MODELO", "VARCHAR(30)"},
    {"CAD_EQUIPAMENTO", "NUMERO_SERIE", "VARCHAR(30)"},
    {"CAD_EQUIPAMENTO", "RECEITA_MEDICA", "INTEGER"},
    {"CAD_VEICULO", "COR", "VARCHAR(30)"},
    {"CAD_VEICULO", "KM", "INTEGER"},
    {"CAD_VEICULO", "FROTA_VEICULO", "VARCHAR(20)"},
    {"MOV_IT_ORDEM_SERVICO", "ITEM_CANCELADO", "VARCHAR(3)"},
    {"MOV_IT_ORDEM_SERVICO", "DESCRICAO_PRODUTO", "VARCHAR(120)"},
    {"MOV_IT_ORDEM_SERVICO", "REFERENCIA_PRODUTO", "VARCHAR(50)"},
    {"MOV_IT_ORDEM_SERVICO", "UNIDADE_PRODUTO", "VARCHAR(3)"},
    {"MOV_IT_ORDEM_SERVICO", "VALOR_ORIGINAL", "DOUBLE PRECISION"},
    {"MOV_IT_ORDEM_SERVICO", "DATA_INCLUSAO", "DATE"},
    {"MOV_IT_ORDEM_SERVICO", "HORA_INCLUSAO", "VARCHAR(8)"},
    {"MOV_IT_ORDEM_SERVICO", "DATA_CANCELAMENTO", "DATE"},
    {"MOV_IT_ORDEM_SERVICO", "HORA_CANCELAMENTO", "VARCHAR(8)"},
    {"MOV_IT_ORDEM_SERVICO", "HORAS", "VARCHAR(25)"},
    {"MOV_IT_ORDEM_SERVICO", "LAST_HORAS", "VARCHAR(25)"},
    {"MOV_IT_ORDEM_SERVICO", "NOVO_REGISTRO", "VARCHAR(3)"},
    {"MOV_IT_ORDEM_SERVICO", "REGISTRO_EXCLUIDO", "VARCHAR(3)"},
    {"CAD_PRODUTO", "REDUCAO_ALIQUOTA_ICMS_12", "DOUBLE PRECISION"},
    {"CAD_GRUPO_PRODUTO", "PERCENTUAL_COMISSAO", "DOUBLE PRECISION"},
    {"CAD_EMPRESA", "NOTA_COMPRA_MANIF_CONF_OP_AUTO", "VARCHAR(1)"},
    {"CAD_EMPRESA", "UTILIZA_LOTE_ITEM_NOTA_COMPRA", "VARCHAR(1)"},
    {"CAD_EMPRESA", "GRAVA_ESPELHO_XML_COMPRA", "VARCHAR(1)"},
    {"CAD_EMPRESA", "PESQUISA_GRADE_DESCRICAO", "VARCHAR(1)"},
    {"CAD_EMPRESA", "VALIDA_NOMES_IMPORTACAO_COMPRA", "VARCHAR(1)"},
    {"CAD_EMPRESA", "USA_INFO_CAIXA_NOTA_COMPRA", "VARCHAR(1)"},
    {"CAD_EMPRESA", "FECHA_CAD_PRODUTO_AUTOMATICO", "VARCHAR(1)"},
    {"CAD_PRODUTO", "REDUCAO_ALIQUOTA_ICMS_17", "DOUBLE PRECISION"},
};

// Tables that later schema steps create, as those steps leave them.
const char* const kTabelasTransporte[][2] = {
    {"MOV_CONHECIMENTO_TRANSPORTE",
     "(EMPRESA INTEGER NOT NULL, SERIE INTEGER NOT NULL, NUMERO INTEGER NOT NULL, "
     "FRETE_PESO DOUBLE PRECISION, FRETE_VALOR DOUBLE PRECISION, VALOR_SEC_CAD DOUBLE PRECISION, "
     "VALOR_SEGURO DOUBLE PRECISION, VALOR_ITR DOUBLE PRECISION, VALOR_ADEME DOUBLE PRECISION, "
     "VALOR_OUTROS DOUBLE PRECISION, PRIMARY KEY (EMPRESA, SERIE, NUMERO))"},
    {"MOV_IT_CONHECIMENTO_TRANSPORTE",
     "(EMPRESA INTEGER NOT NULL, SERIE INTEGER NOT NULL, NUMERO INTEGER NOT NULL, "
     "SEQ INTEGER NOT NULL, PRIMARY KEY (EMPRESA, SERIE, NUMERO, SEQ), FOREIGN KEY (EMPRESA, "
     "SERIE, NUMERO) REFERENCES MOV_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO))"},
    {"CAD_CONHECIMENTO_TIPO_VALOR",
     "(CADASTRO INTEGER NOT NULL, DESCRICAO VARCHAR(50), SOMA_TOTAL VARCHAR(3), "
     "PRIMARY KEY (CADASTRO))"},
    {"MOV_IT_CONHECIMENTO_VALOR",
     "(EMPRESA INTEGER NOT NULL, SERIE INTEGER NOT NULL, NUMERO INTEGER NOT NULL, "
     "SEQ INTEGER NOT NULL, CONHECIMENTO_TIPO_VALOR INTEGER, CONHECIMENTO_TIPO_VALOR_DESC "
     "VARCHAR(50), SOMA_TOTAL VARCHAR(3), VALOR DOUBLE PRECISION, "
     "PRIMARY KEY (EMPRESA, SERIE, NUMERO, SEQ), FOREIGN KEY (EMPRESA, SERIE, NUMERO) "
     "REFERENCES MOV_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO), "
     "FOREIGN KEY (CONHECIMENTO_TIPO_VALOR) REFERENCES CAD_CONHECIMENTO_TIPO_VALOR (CADASTRO))"},
    {"MOV_CONHECIMENTO_CONF",
     "(EMPRESA INTEGER NOT NULL, NUMERO INTEGER NOT NULL, TRANSPORTADORA INTEGER, "
     "PRIMARY KEY (EMPRESA, NUMERO))"},
    {"MOV_IT_CONHECIMENTO_CONF",
     "(EMPRESA INTEGER NOT NULL, NUMERO INTEGER NOT NULL, SEQ INTEGER NOT NULL, "
     "PRIMARY KEY (EMPRESA, NUMERO, SEQ), FOREIGN KEY (EMPRESA, NUMERO) "
     "REFERENCES MOV_CONHECIMENTO_CONF (EMPRESA, NUMERO))"},
    {"CAD_IT_ROTA_ESTADO",
     "(CADASTRO INTEGER NOT NULL, SEQ INTEGER NOT NULL, ESTADO VARCHAR(2), "
     "PRIMARY KEY (CADASTRO, SEQ), FOREIGN KEY (CADASTRO) REFERENCES CAD_ROTA (CADASTRO))"},
    {"MOV_CONTROLE_CARREGAMENTO",
     "(EMPRESA INTEGER NOT NULL, NUMERO INTEGER NOT NULL, TRANSPORTADORA INTEGER, "
     "EMISSAO DATE, NOME_MOTORISTA VARCHAR(50), STATUS VARCHAR(25), "
     "PRIMARY KEY (EMPRESA, NUMERO))"},
    {"MOV_IT_CONTROLE_CARREGAMENTO",
     "(EMPRESA INTEGER NOT NULL, NUMERO INTEGER NOT NULL, SEQ INTEGER NOT NULL, "
     "SERIE_NOTA_FISCAL INTEGER NOT NULL, NUMERO_NOTA_FISCAL INTEGER NOT NULL, "
     "STATUS VARCHAR(25), PRIMARY KEY (EMPRESA, NUMERO, SEQ), FOREIGN KEY (EMPRESA, NUMERO) "
     "REFERENCES MOV_CONTROLE_CARREGAMENTO (EMPRESA, NUMERO), FOREIGN KEY (EMPRESA, "
     "SERIE_NOTA_FISCAL, NUMERO_NOTA_FISCAL) REFERENCES MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, "
     "NUMERO))"},
    {"MOV_REQUISICAO_SERVICO",
     "(EMPRESA INTEGER NOT NULL, NUMERO INTEGER NOT NULL, TIPO_REQUISICAO VARCHAR(50), "
     "REQUISICAO BLOB SUB_TYPE 0 SEGMENT SIZE 240, URGENCIA VARCHAR(10), SERIE_REGISTRO INTEGER, "
     "NUMERO_REGISTRO INTEGER, REQUISICAO_2 BLOB SUB_TYPE 0 SEGMENT SIZE 240, "
     "REQUISICAO_3 BLOB SUB_TYPE 0 SEGMENT SIZE 240, PRIMARY KEY (EMPRESA, NUMERO))"},
    {"CAD_MEDICO", "(CADASTRO INTEGER NOT NULL, NOME VARCHAR(80), PRIMARY KEY (CADASTRO))"},
    {"MOV_RECEITA_MEDICA",
     "(EMPRESA INTEGER NOT NULL, NUMERO INTEGER NOT NULL, DATA_CONSULTA DATE, MEDICO INTEGER, "
     "ESFERICO_DIREITO DOUBLE PRECISION, CILINDRO_DIREITO DOUBLE PRECISION, "
     "EIXO_DIREITO DOUBLE PRECISION, ADICAO_DIREITO DOUBLE PRECISION, "
     "DNP_DIREITO DOUBLE PRECISION, ALTURA_DIREITO DOUBLE PRECISION, "
     "ESFERICO_ESQUERDO DOUBLE PRECISION, CILINDRO_ESQUERDO DOUBLE PRECISION, "
     "EIXO_ESQUERDO DOUBLE PRECISION, ADICAO_ESQUERDO DOUBLE PRECISION, "
     "DNP_ESQUERDO DOUBLE PRECISION, ALTURA_ESQUERDO DOUBLE PRECISION, ARMACAO VARCHAR(50), "
     "TIPO_LENTE VARCHAR(50), PRIMARY KEY (EMPRESA, NUMERO))"},
    {"CAD_REGISTRO_TELA_FAVORITO",
     "(EMPRESA INTEGER NOT NULL, USUARIO INTEGER NOT NULL, TELA INTEGER NOT NULL, "
     "FAVORITO VARCHAR(3) NOT NULL, NOME_EXIBICAO VARCHAR(25), "
     "PRIMARY KEY (EMPRESA, USUARIO, TELA))"},
};

}  // namespace

void completa_esquema_transporte(db::Connection& db) {
    adiciona_colunas_ausentes(db, kColunasTransporte);
    for (const auto& t : kTabelasTransporte) {
        if (conta(db, QStringLiteral(
                          "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '%1'")
                          .arg(QLatin1String(t[0]))) == 0) {
            executa_transporte(
                db,
                QStringLiteral("CREATE TABLE %1 %2").arg(QLatin1String(t[0]), QLatin1String(t[1])));
        }
    }
    if (conta(db, QStringLiteral("SELECT COUNT(*) FROM CAD_CONHECIMENTO_TIPO_VALOR")) == 0) {
        static const char* const kTipos[][3] = {
            {"1", "FRETE PESO", "Não"}, {"2", "FRETE VALOR", "Sim"}, {"3", "SEC/CAT", "Sim"},
            {"4", "ADEME", "Sim"},      {"5", "AGENDAMENTO", "Sim"}, {"6", "SEGURO", "Sim"},
            {"7", "ITR", "Sim"},        {"8", "PEDAGIO", "Sim"},     {"9", "OUTROS", "Sim"},
        };
        for (const auto& t : kTipos) {
            executa_transporte(db, QStringLiteral("INSERT INTO CAD_CONHECIMENTO_TIPO_VALOR (CADASTRO, "
                                       "DESCRICAO, SOMA_TOTAL) VALUES (%1, '%2', '%3')")
                            .arg(QLatin1String(t[0]), QString::fromUtf8(t[1]),
                                 QString::fromUtf8(t[2])));
        }
    }
}

void TransporteTest::prepara_banco() {
    LogicaServidorTest::prepara_banco();
    if (HasFatalFailure() || IsSkipped()) {
        return;
    }
    completa_esquema_transporte(db());
    std::string erros;
    ASSERT_TRUE(instala_transporte(&erros)) << erros;
}

void TransporteTest::prepara_pasta_log() {
    nova_pasta_log("transporte");
}

QString TransporteTest::le_log(const QString& caminho) {
    return test::le_log_atualizacao(caminho);
}

bool TransporteTest::instala_transporte(std::string* erros) {
    prepara_pasta_log();
    RegistroAtualizacao registro;
    registra_transporte_ordens_servico(registro);
    MotorAtualizacao m(db(), registro);
    m.abre_log_atualizacao();
    m.recria_todas_triggers();
    m.recria_todas_procedures();
    cria_procedure_pro_grava_valor_conhecimento(m);
    cria_procedure_pro_gera_valor_conhecimento(m);
    m.fecha_log_atualizacao();
    const QString log = le_log(m.caminho_log());
    if (log.contains(QStringLiteral("Erro..:"))) {
        *erros = log.toStdString();
        return false;
    }
    return true;
}

void TransporteTest::sqls(std::initializer_list<const char*> comandos) {
    for (const char* c : comandos) {
        sql(QString::fromUtf8(c));
    }
}

}  // namespace zx::test
