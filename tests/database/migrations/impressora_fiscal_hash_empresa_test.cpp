// The fiscal printer step's own row fixes: the company's digest over its sixteen values, the
// sales orders' marker and the Z reduction's digest over its thirty-four values.

#include "cadeia_atualizacao.h"

#include <gtest/gtest.h>

namespace zx {
namespace teste_impressora_fiscal_hash_empresa {

constexpr test::Marco kImpressoraFiscal{2017, 7, 25};

class ImpressoraFiscalHashEmpresaTest : public test::CadeiaAtualizacaoTest {
protected:
    ImpressoraFiscalHashEmpresaTest() : CadeiaAtualizacaoTest(kImpressoraFiscal) {}
};

TEST_F(ImpressoraFiscalHashEmpresaTest, CompanyOrderAndZReductionGetTheDigestOfTheirValues) {
    executa(QStringLiteral("DELETE FROM CAD_EMPRESA WHERE CADASTRO = 5"));
    insere(QStringLiteral("CAD_EMPRESA"),
           {"CADASTRO", "NOME", "FANTASIA", "ENDERECO", "NUMERO", "BAIRRO", "COMPLEMENTO", "CEP",
            "CIDADE", "CNPJ_CPF", "INSCRICAO_ESTADUAL", "INSCRICAO_MUNICIPAL", "FONE_01",
            "FONE_02", "FAX", "EMAIL", "HOME_PAGE"},
           {"5", "'ALFA LTDA'", "'ALFA'", "'RUA A'", "12", "'CENTRO'", "'SALA 2'", "'88000-000'",
            "4205407", "'12.345.678/0001-90'", "'123'", "'456'", "'4833330000'",
            "'4833330001'", "'4833330002'", "'a@b.c'", "'www.alfa.com'"});
    insere(QStringLiteral("MOV_PEDIDO_VENDA"), {"EMPRESA", "NUMERO"}, {"5", "31"});
    insere(QStringLiteral("MOV_CUPOM_FISCAL_REDUCAO_Z"),
           {"EMPRESA", "NUMERO", "MARCA_IMPRESSORA_FISCAL", "NUMERO_SERIE_IMPRESSORA_FISCAL",
            "NUMERO_CAIXA", "DATA_EMISSAO", "HORA_EMISSAO", "DATA_MOVIMENTO", "COO_FINAL",
            "GT_FINAL", "VENDA_BRUTA", "CANCELAMENTO_ISS"},
           {"5", "9", "'EPSON'", "'EP77'", "3", "'2017-07-02'", "'21:30:00'", "'2017-07-01'",
            "88", "12345.67", "150.5", "1.25"});
    // The base the chain starts from already carries the company's digest column: it goes, so
    // that the step adds and fills it as on a database of the time.
    ASSERT_TRUE(aceita(QStringLiteral("ALTER TABLE CAD_EMPRESA DROP HASH_MD5")));
    const QString log = roda(kImpressoraFiscal, kImpressoraFiscal);
    SCOPED_TRACE(log.toStdString());

    const QString empresa = valor(QStringLiteral(
        "SELECT UDF_GERA_HASH_MD5(UDF_GERA_CRIPTOGRAFIA(UDF_INT_TO_STR(CADASTRO)), "
        "UDF_FORMAT_STRING(NOME) || UDF_FORMAT_STRING(FANTASIA) || UDF_FORMAT_STRING(ENDERECO) || "
        "UDF_INT_TO_STR(NUMERO) || UDF_FORMAT_STRING(BAIRRO) || UDF_FORMAT_STRING(COMPLEMENTO) || "
        "UDF_FORMAT_STRING(CEP) || UDF_INT_TO_STR(CIDADE) || UDF_FORMAT_STRING(CNPJ_CPF) || "
        "UDF_FORMAT_STRING(INSCRICAO_ESTADUAL) || UDF_FORMAT_STRING(INSCRICAO_MUNICIPAL) || "
        "UDF_FORMAT_STRING(FONE_01) || UDF_FORMAT_STRING(FONE_02) || UDF_FORMAT_STRING(FAX) || "
        "UDF_FORMAT_STRING(EMAIL) || UDF_FORMAT_STRING(HOME_PAGE)) FROM CAD_EMPRESA "
        "WHERE CADASTRO = 5"));
    ASSERT_EQ(empresa.size(), 32);
    EXPECT_EQ(valor(QStringLiteral("SELECT HASH_MD5 FROM CAD_EMPRESA WHERE CADASTRO = 5")), empresa);
    // The company's digest is required from now on.
    EXPECT_FALSE(aceita(QStringLiteral("UPDATE CAD_EMPRESA SET HASH_MD5 = NULL WHERE CADASTRO = 5")));

    EXPECT_EQ(valor(QStringLiteral("SELECT DAV_IMPRESSO || '|' || HASH_MD5 FROM MOV_PEDIDO_VENDA "
                                   "WHERE EMPRESA = 5")),
              QStringLiteral("1|") +
                  valor(QStringLiteral("SELECT UDF_GERA_CRIPTOGRAFIA('531') FROM RDB$DATABASE")));

    // Every value of the Z reduction, in its order, then its two transformed copies.
    const QString z = valor(QStringLiteral(
        "SELECT UDF_GERA_HASH_MD5(UDF_GERA_CRIPTOGRAFIA(EMPRESA || NUMERO), "
        "UDF_FORMAT_STRING(MARCA_IMPRESSORA_FISCAL) || UDF_FORMAT_STRING(MODELO_IMPRESSORA_FISCAL) || "
        "UDF_FORMAT_STRING(NUMERO_SERIE_IMPRESSORA_FISCAL) || "
        "UDF_FORMAT_STRING(MF_ADICIONAL_IMPRESSORA_FISCAL) || "
        "UDF_INT_TO_STR(USUARIO_IMPRESSORA_FISCAL) || UDF_INT_TO_STR(NUMERO_CAIXA) || "
        "UDF_DATE_TO_STR(DATA_EMISSAO) || UDF_TIME_TO_STR(CAST(HORA_EMISSAO AS VARCHAR(13))) || "
        "UDF_DATE_TO_STR(DATA_MOVIMENTO) || UDF_INT_TO_STR(TIPO_RELATORIO) || "
        "UDF_INT_TO_STR(COO_INICIAL) || UDF_INT_TO_STR(COO_FINAL) || "
        "UDF_INT_TO_STR(CONTADOR_REDUCAO_Z) || UDF_INT_TO_STR(CONTADOR_ORDEM_OPERACAO) || "
        "UDF_INT_TO_STR(CONTADOR_REINICIO_OPERACAO) || UDF_FLOAT_TO_STR(GT_INICIAL) || "
        "UDF_FLOAT_TO_STR(GT_FINAL) || UDF_FLOAT_TO_STR(VENDA_BRUTA) || "
        "UDF_FLOAT_TO_STR(VENDA_LIQUIDA) || UDF_FLOAT_TO_STR(SUBSTITUICAO_TRIBUTARIA_ICMS) || "
        "UDF_FLOAT_TO_STR(ISENTO_ICMS) || UDF_FLOAT_TO_STR(NAO_INCIDENCIA_ICMS) || "
        "UDF_FLOAT_TO_STR(SUBSTITUICAO_TRIBUTARIA_ISS) || UDF_FLOAT_TO_STR(ISENTO_ISS) || "
        "UDF_FLOAT_TO_STR(NAO_INCIDENCIA_ISS) || UDF_FLOAT_TO_STR(OPERACOES_NAO_FISCAIS) || "
        "UDF_FLOAT_TO_STR(DESCONTO_ICMS) || UDF_FLOAT_TO_STR(DESCONTO_ISS) || "
        "UDF_FLOAT_TO_STR(ACRESCIMO_ICMS) || UDF_FLOAT_TO_STR(ACRESCIMO_ISS) || "
        "UDF_FLOAT_TO_STR(CANCELAMENTO_ICMS) || UDF_FLOAT_TO_STR(CANCELAMENTO_ISS) || "
        "UDF_FORMAT_STRING(NUMERO_SERIE_CRIPTOGRAFADO) || "
        "UDF_FORMAT_STRING(DATA_MOVIMENTO_CRIPTOGRAFADO)) FROM MOV_CUPOM_FISCAL_REDUCAO_Z"));
    ASSERT_EQ(z.size(), 32);
    EXPECT_EQ(valor(QStringLiteral("SELECT HASH_MD5 FROM MOV_CUPOM_FISCAL_REDUCAO_Z")), z);
    EXPECT_FALSE(aceita(
        QStringLiteral("UPDATE MOV_CUPOM_FISCAL_REDUCAO_Z SET NUMERO_SERIE_CRIPTOGRAFADO = NULL")));
}

}  // namespace teste_impressora_fiscal_hash_empresa
}  // namespace zx
