// The software house and fiscal printer registrations, the printer's and the Z reduction's
// hash triggers, the company's row hash and the transformed copies of coupon identifiers.

#include "database/migrations/lote_cauda.h"
#include "database/migrations/passos_2017_07_cauda.h"

namespace zx {

using namespace migracao;

namespace {

// Writers put the marker into HASH_MD5; the trigger turns it into the row's digest.
QString trigger_hash(const char* nome, const char* tabela, bool cria_ou_altera,
                     const std::vector<CampoHash>& valores) {
    return (cria_ou_altera ? QStringLiteral("CREATE OR ALTER TRIGGER ")
                           : QStringLiteral("CREATE TRIGGER ")) +
           QString::fromLatin1(nome) + QStringLiteral(" FOR ") + QString::fromLatin1(tabela) +
           QStringLiteral(
               "\nACTIVE BEFORE INSERT OR UPDATE POSITION 0\nAS\nBEGIN\n"
               "  NEW.HASH_MD5 = UDF_GERA_HASH_MD5(NEW.HASH_MD5,\n    ") +
           texto_hash(valores, QStringLiteral("NEW.")) + QStringLiteral(");\nEND");
}

// The row hash's 32 value columns followed by the two transformed ones.
std::vector<CampoHash> valores_trigger_reducao_z() {
    std::vector<CampoHash> v = valores_reducao_z();
    v.insert(v.end(), {{"NUMERO_SERIE_CRIPTOGRAFADO", 'S'}, {"DATA_MOVIMENTO_CRIPTOGRAFADO", 'S'}});
    return v;
}

// Nests a group of units where only one unit fits.
bool sempre(MotorAtualizacao&) {
    return true;
}

Lote lote_impressora_fiscal() {
    const QString hash_empresa = QStringLiteral(
                                     "UPDATE CAD_EMPRESA SET HASH_MD5 = UDF_GERA_HASH_MD5(\n"
                                     "    UDF_GERA_CRIPTOGRAFIA(UDF_INT_TO_STR(CADASTRO)),\n    ") +
                                 texto_hash({{"NOME", 'S'},
                                             {"FANTASIA", 'S'},
                                             {"ENDERECO", 'S'},
                                             {"NUMERO", 'I'},
                                             {"BAIRRO", 'S'},
                                             {"COMPLEMENTO", 'S'},
                                             {"CEP", 'S'},
                                             {"CIDADE", 'I'},
                                             {"CNPJ_CPF", 'S'},
                                             {"INSCRICAO_ESTADUAL", 'S'},
                                             {"INSCRICAO_MUNICIPAL", 'S'},
                                             {"FONE_01", 'S'},
                                             {"FONE_02", 'S'},
                                             {"FAX", 'S'},
                                             {"EMAIL", 'S'},
                                             {"HOME_PAGE", 'S'}}) +
                                 QLatin1Char(')');
    return {
        sql("ALTER TABLE CAD_EMPRESA\n"
            "  ADD PLANO_CONTAS_ESTOQUE_PRODUTO VARCHAR(15),\n"
            "  ADD FOREIGN KEY (CADASTRO, PLANO_CONTAS_ESTOQUE_PRODUTO) REFERENCES "
            "CAD_PLANO_CONTAS (EMPRESA, CADASTRO)"),
        adiciona("MOV_PEDIDO_VENDA", "DAV_IMPRESSO VARCHAR(1) DEFAULT '1' NOT NULL",
                 {sql("UPDATE MOV_PEDIDO_VENDA SET HASH_MD5 = UDF_GERA_CRIPTOGRAFIA(EMPRESA || "
                      "NUMERO)")}),
        sql("CREATE TABLE CAD_SOFTWARE_HOUSE (\n"
            "  CADASTRO INTEGER NOT NULL,\n"
            "  NOME VARCHAR(80) NOT NULL,\n"
            "  ENDERECO VARCHAR(60) NOT NULL,\n"
            "  BAIRRO VARCHAR(50) NOT NULL,\n"
            "  NOME_CIDADE VARCHAR(50) NOT NULL,\n"
            "  ESTADO VARCHAR(2) NOT NULL,\n"
            "  CNPJ VARCHAR(18) NOT NULL,\n"
            "  INSCRICAO_ESTADUAL VARCHAR(18) NOT NULL,\n"
            "  INSCRICAO_MUNICIPAL VARCHAR(18) NOT NULL,\n"
            "  FONE VARCHAR(13) NOT NULL,\n"
            "  PESSOA_CONTATO VARCHAR(80) NOT NULL,\n"
            "  NOME_SOFTWARE VARCHAR(50) NOT NULL,\n"
            "  VERSAO_SOFTWARE VARCHAR(10) NOT NULL,\n"
            "  ARQUIVO_EXECUTAVEL VARCHAR(50) NOT NULL,\n"
            "  NUMERO_LAUDO_PAF_ECF VARCHAR(50) NOT NULL,\n"
            "  HASH_MD5 VARCHAR(32) NOT NULL,\n"
            "  PRIMARY KEY (CADASTRO))"),
        sql("CREATE TABLE CAD_IMPRESSORA_FISCAL (\n"
            "  NUMERO_SERIE VARCHAR(20) NOT NULL,\n"
            "  MARCA VARCHAR(20) NOT NULL,\n"
            "  MODELO VARCHAR(20) NOT NULL,\n"
            "  TIPO VARCHAR(7),\n"
            "  USUARIO INTEGER,\n"
            "  MF_ADICIONAL VARCHAR(1),\n"
            "  NUMERO_CAIXA INTEGER,\n"
            "  VERSAO_SOFTWARE_BASICO VARCHAR(10),\n"
            "  DATA_INSTALACAO VARCHAR(10),\n"
            "  HORA_INSTALACAO VARCHAR(8),\n"
            "  CNPJ VARCHAR(18),\n"
            "  INSCRICAO_ESTADUAL VARCHAR(18),\n"
            "  HASH_MD5 VARCHAR(32) NOT NULL,\n"
            "  PRIMARY KEY (NUMERO_SERIE))"),
        sql(trigger_hash("CAD_IMPRESSORA_FISCAL_01", "CAD_IMPRESSORA_FISCAL", false,
                         {{"MARCA", 'S'},
                          {"MODELO", 'S'},
                          {"TIPO", 'S'},
                          {"USUARIO", 'I'},
                          {"MF_ADICIONAL", 'S'},
                          {"NUMERO_CAIXA", 'I'},
                          {"VERSAO_SOFTWARE_BASICO", 'S'},
                          {"DATA_INSTALACAO", 'S'},
                          {"HORA_INSTALACAO", 'S'},
                          {"CNPJ", 'S'},
                          {"INSCRICAO_ESTADUAL", 'S'}})),
        adiciona_obrigatoria("CAD_EMPRESA", "HASH_MD5", "VARCHAR(32)", {sql(hash_empresa)}),
        adiciona_obrigatoria(
            "MOV_CUPOM_FISCAL_REDUCAO_Z", "NUMERO_SERIE_CRIPTOGRAFADO", "VARCHAR(20)",
            {
                sql("UPDATE MOV_CUPOM_FISCAL_REDUCAO_Z SET NUMERO_SERIE_CRIPTOGRAFADO = "
                    "UDF_GERA_CRIPTOGRAFIA(NUMERO_SERIE_IMPRESSORA_FISCAL)"),
                Unidade::bloco(
                    sempre,
                    adiciona_preenche(
                        "MOV_CUPOM_FISCAL_REDUCAO_Z", "DATA_MOVIMENTO_CRIPTOGRAFADO", "VARCHAR(10)",
                        {sql("UPDATE MOV_CUPOM_FISCAL_REDUCAO_Z SET DATA_MOVIMENTO_CRIPTOGRAFADO = "
                             "UDF_GERA_CRIPTOGRAFIA(DATA_MOVIMENTO)")})),
                sql(trigger_hash("MOV_CUPOM_FISCAL_REDUCAO_Z_02", "MOV_CUPOM_FISCAL_REDUCAO_Z",
                                 true, valores_trigger_reducao_z())),
                sql("UPDATE MOV_CUPOM_FISCAL_REDUCAO_Z SET HASH_MD5 = "
                    "UDF_GERA_CRIPTOGRAFIA(EMPRESA || NUMERO)"),
            }),
        adiciona_obrigatoria(
            "MOV_CUPOM_FISCAL", "NUMERO_SERIE_CRIPTOGRAFADO", "VARCHAR(20)",
            {
                sql("UPDATE MOV_CUPOM_FISCAL SET NUMERO_SERIE_CRIPTOGRAFADO = "
                    "UDF_GERA_CRIPTOGRAFIA(NUMERO_SERIE_IMPRESSORA_FISCAL)"),
                Unidade::bloco(
                    sempre,
                    adiciona_preenche("MOV_CUPOM_FISCAL", "EMISSAO_CRIPTOGRAFADO", "VARCHAR(10)",
                                      {sql("UPDATE MOV_CUPOM_FISCAL SET EMISSAO_CRIPTOGRAFADO = "
                                           "UDF_GERA_CRIPTOGRAFIA(EMISSAO)")})),
                Unidade::bloco(
                    sempre, adiciona_preenche(
                                "MOV_CUPOM_FISCAL", "TIPO_DOCUMENTO_CRIPTOGRAFADO", "VARCHAR(2)",
                                {sql("UPDATE MOV_CUPOM_FISCAL SET TIPO_DOCUMENTO_CRIPTOGRAFADO = "
                                     "UDF_GERA_CRIPTOGRAFIA(TIPO_DOCUMENTO)")})),
                sql("UPDATE MOV_CUPOM_FISCAL SET HASH_MD5 = UDF_GERA_CRIPTOGRAFIA(EMPRESA || CAIXA "
                    "|| ANO || NUMERO)"),
            }),
    };
}

}  // namespace

void atualiza_banco_2017_07_impressora_fiscal(MotorAtualizacao& m) {
    m.executa_lote(lote_impressora_fiscal());
}

}  // namespace zx
