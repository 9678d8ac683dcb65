// Eleventh batch of the 2017-07 baseline: freight modalities, the move of the invoice's freight
// indicator, doctors and optical prescriptions, the document situation list and tax framing.

#include "database/migrations/lote_literal.h"
#include "database/migrations/passos_2017_07.h"

namespace zx {

using namespace migracao;

namespace {

// Gives one row of the document situation list as a unit, nested by the caller under the statement
// that adds the invoice column. It is a plain INSERT with no MATCHING clause. CADASTRO is the
// target of a foreign key and therefore unique, so a code that is already stored is refused, not
// updated.
Unidade situacao(int codigo, const char* descricao) {
    // The code replaces %1 and the description %2: situacao(2, "DOCUMENTO CANCELADO") ends in
    // VALUES (2, 'DOCUMENTO CANCELADO', '1'). The description goes between the quotes as it is, so
    // it must not contain an apostrophe.
    const QString s = QStringLiteral("INSERT INTO CAD_SITUACAO_DOCUMENTO_FISCAL (CADASTRO, DESCRICAO, INATIVO)\n"
                                     "VALUES (%1, '%2', '1')")
                          .arg(codigo)
                          .arg(QString::fromUtf8(descricao));
    // The finished text is cut at its line break, so the unit receives a list of two lines, INSERT
    // and VALUES. A line break inside a description would add a third.
    return Unidade::comando(s.split(QLatin1Char('\n')));
}

// The order follows the foreign keys: CAD_MODALIDADE_FRETE comes before the invoice column that
// refers to it, CAD_MEDICO before MOV_RECEITA_MEDICA, and that table before the column of
// CAD_EQUIPAMENTO. For the tax framing the column is renamed first, since the two statements
// nested below use the new name. It is then set to 30 characters, and last 'Lucro Real' and 'Lucro
// Presumido' become 'Lucro Real ou Presumido', which takes 23. After that the two former values
// can no longer be told apart.
Lote lote_receita_medica_frete() {
    // The nesting under the MODALIDADE_FRETE statement spells out the move of the freight
    // indicator: add the holding column, copy the indicators into it, drop INDICADOR_TIPO_FRETE,
    // copy on to MODALIDADE_FRETE, drop the holding column. An invoice with indicator 1 thus
    // passes 1 through TEMP_INDICADOR_TIPO_FRETE and ends with modality 1, as the number is
    // carried over unchanged. Invoices without an indicator are skipped by both updates and keep a
    // null modality. Dropping either source column before its copy would lose the values.
    Lote l = {
        sql("CREATE TABLE CAD_MODALIDADE_FRETE (\n"
            "  CADASTRO INTEGER NOT NULL,\n"
            "  DESCRICAO VARCHAR(50) NOT NULL,\n"
            "  INDICADOR_TIPO_FRETE INTEGER NOT NULL,\n"
            "  INATIVO VARCHAR(1) DEFAULT '1' NOT NULL,\n"
            "  FOREIGN KEY (INDICADOR_TIPO_FRETE) REFERENCES CAD_INDICADOR_TIPO_FRETE (CADASTRO),\n"
            "  PRIMARY KEY (CADASTRO))"),
        tela("frmcad_modalidade_frete", "CADASTRO MODALIDADE FRETE", 1, 1),
        sql("ALTER TABLE MOV_NOTA_FISCAL_VENDA\n"
            "  ADD MODALIDADE_FRETE INTEGER,\n"
            "  ADD FOREIGN KEY (MODALIDADE_FRETE) REFERENCES CAD_MODALIDADE_FRETE (CADASTRO)",
            {adiciona("MOV_NOTA_FISCAL_VENDA", "TEMP_INDICADOR_TIPO_FRETE INTEGER",
                      {sql("UPDATE MOV_NOTA_FISCAL_VENDA SET TEMP_INDICADOR_TIPO_FRETE = INDICADOR_TIPO_FRETE\n"
                           " WHERE INDICADOR_TIPO_FRETE IS NOT NULL",
                           {
                               exclui("MOV_NOTA_FISCAL_VENDA", "INDICADOR_TIPO_FRETE"),
                               // The holding column keeps the indicators until they have
                               // reached the modality column.
                               sql("UPDATE MOV_NOTA_FISCAL_VENDA SET MODALIDADE_FRETE = TEMP_INDICADOR_TIPO_FRETE\n"
                                   " WHERE TEMP_INDICADOR_TIPO_FRETE IS NOT NULL",
                                   {exclui("MOV_NOTA_FISCAL_VENDA", "TEMP_INDICADOR_TIPO_FRETE")}),
                           })})}),
        sql("UPDATE CAD_TELA_SISTEMA SET MODULO_SISTEMA = 1 WHERE NOME = 'frmcad_tipo_item_produto'"),
        sql("UPDATE CAD_TELA_SISTEMA SET MODULO_SISTEMA = 1 WHERE NOME = 'frmcad_genero_item_produto'"),
        sql("UPDATE CAD_TELA_SISTEMA SET MODULO_SISTEMA = 1 WHERE NOME = 'frmcad_lista_servico'"),
        sql("ALTER TABLE CAD_TRIBUTO_PIS ALTER DESCRICAO TYPE VARCHAR(120)"),
        sql("ALTER TABLE CAD_TRIBUTO_COFINS ALTER DESCRICAO TYPE VARCHAR(120)"),
        sql("CREATE TABLE CAD_MEDICO (\n"
            "  CADASTRO INTEGER NOT NULL,\n"
            "  NOME VARCHAR(80) NOT NULL,\n"
            "  CRM VARCHAR(15),\n"
            "  AREA_ATUACAO VARCHAR(30),\n"
            "  INATIVO VARCHAR(1) DEFAULT '1' NOT NULL,\n"
            "  PRIMARY KEY (CADASTRO))"),
        tela("frmcad_medico", "CADASTRO MEDICO", 1, 1),
        sql("ALTER TABLE MOV_NOTA_FISCAL_VENDA\n"
            "  ADD MODELO_DOCUMENTO_FISCAL VARCHAR(2),\n"
            "  ADD FOREIGN KEY (MODELO_DOCUMENTO_FISCAL) REFERENCES CAD_MODELO_DOCUMENTO_FISCAL (CADASTRO)"),
        sql("ALTER TABLE MOV_NOTA_FISCAL_VENDA\n"
            "  ADD SITUACAO_DOCUMENTO_FISCAL INTEGER,\n"
            "  ADD FOREIGN KEY (SITUACAO_DOCUMENTO_FISCAL) REFERENCES CAD_SITUACAO_DOCUMENTO_FISCAL (CADASTRO)",
            {
                situacao(0, "DOCUMENTO REGULAR"),
                situacao(1, "ESCRITURACAO EXTEMPORANEA DE DOCUMENTO REGULAR"),
                situacao(2, "DOCUMENTO CANCELADO"),
                situacao(3, "ESCRITURACAO EXTEMPORANEA DE DOCUMENTO CANCELADO"),
                situacao(4, "NF-E OU CT-E - DENEGADO"),
                situacao(5, "NF-E OU CT-E - NUMERACAO INUTILIZADA"),
                situacao(6, "DOCUMENTO FISCAL COMPLEMENTAR"),
                situacao(7, "ESCRITURACAO EXTEMPORANEA DE DOCUMENTO COMPLEMENTAR"),
                situacao(8, "DOCUMENTO FISCAL EMITIDO COM BASE EM REGIME ESPECIAL OU NORMA ESPECIFICA"),
            }),
        sql("CREATE GENERATOR CAD_MEDICO"),
        sql("ALTER TABLE CAD_PESSOA ALTER CLI_ENQUADRAMENTO_TRIBUTARIO TO ENQUADRAMENTO_TRIBUTARIO",
            {sql("ALTER TABLE CAD_PESSOA ALTER ENQUADRAMENTO_TRIBUTARIO TYPE VARCHAR(30)",
                 {sql("UPDATE CAD_PESSOA SET ENQUADRAMENTO_TRIBUTARIO = 'Lucro Real ou Presumido'\n"
                      " WHERE ENQUADRAMENTO_TRIBUTARIO IN ('Lucro Real', 'Lucro Presumido')")})}),
        sql("CREATE TABLE MOV_RECEITA_MEDICA (\n"
            "  EMPRESA INTEGER NOT NULL,\n"
            "  NUMERO INTEGER NOT NULL,\n"
            "  CLIENTE INTEGER NOT NULL,\n"
            "  MEDICO INTEGER NOT NULL,\n"
            "  EMISSAO DATE NOT NULL,\n"
            "  ESFERICO_DIREITO DOUBLE PRECISION DEFAULT 0,\n"
            "  CILINDRO_DIREITO DOUBLE PRECISION DEFAULT 0,\n"
            "  EIXO_DIREITO DOUBLE PRECISION DEFAULT 0,\n"
            "  ADICAO_DIREITO DOUBLE PRECISION DEFAULT 0,\n"
            "  DNP_DIREITO DOUBLE PRECISION DEFAULT 0,\n"
            "  ALTURA_DIREITO DOUBLE PRECISION DEFAULT 0,\n"
            "  ESFERICO_ESQUERDO DOUBLE PRECISION DEFAULT 0,\n"
            "  CILINDRO_ESQUERDO DOUBLE PRECISION DEFAULT 0,\n"
            "  EIXO_ESQUERDO DOUBLE PRECISION DEFAULT 0,\n"
            "  ADICAO_ESQUERDO DOUBLE PRECISION DEFAULT 0,\n"
            "  DNP_ESQUERDO DOUBLE PRECISION DEFAULT 0,\n"
            "  ALTURA_ESQUERDO DOUBLE PRECISION DEFAULT 0,\n"
            "  ARMACAO VARCHAR(50),\n"
            "  TIPO_LENTE VARCHAR(50),\n"
            "  DATA_CONSULTA DATE,\n"
            "  OBSERVACAO VARCHAR(80),\n"
            "  FOREIGN KEY (EMPRESA) REFERENCES CAD_EMPRESA (CADASTRO),\n"
            "  FOREIGN KEY (CLIENTE) REFERENCES CAD_PESSOA (CADASTRO),\n"
            "  FOREIGN KEY (MEDICO) REFERENCES CAD_MEDICO (CADASTRO),\n"
            "  PRIMARY KEY (EMPRESA, NUMERO))"),
    };
    // The generators come as a whole list rather than a single unit, so they are joined here and
    // the batch is built in two parts. Prescriptions are keyed by company and number, so the same
    // number can occur in two companies.
    junta(l, geradores_empresa("MOV_RECEITA_MEDICA"));
    // The link from CAD_EQUIPAMENTO uses its own EMPRESA together with RECEITA_MEDICA: equipment
    // of company 2 with prescription 15 needs the row (2, 15), and a prescription 15 of company 1
    // does not satisfy it. While RECEITA_MEDICA is null the key is not checked, so equipment
    // without a prescription remains valid.
    junta(l, {
        tela("frmmov_receita_medica", "RECEITA MEDICA - ÓTICA", 3, 3),
        adiciona("CAD_EMPRESA", "USA_RECEITA_MEDICA_OS VARCHAR(1) DEFAULT '1' NOT NULL"),
        sql("ALTER TABLE CAD_EQUIPAMENTO\n"
            "  ADD RECEITA_MEDICA INTEGER,\n"
            "  ADD FOREIGN KEY (EMPRESA, RECEITA_MEDICA) REFERENCES MOV_RECEITA_MEDICA (EMPRESA, NUMERO)"),
        adiciona("CAD_EMPRESA", "INDICADOR_PERIODO_APURACAO_IPI VARCHAR(10)"),
    });
    return l;
}

}  // namespace

// Building the batch touches no database; the statements reach it through the engine's
// executa_lote, which receives the whole list in one call.
void atualiza_banco_2017_07_receita_medica_frete(MotorAtualizacao& m) {
    m.executa_lote(lote_receita_medica_frete());
}

}  // namespace zx
