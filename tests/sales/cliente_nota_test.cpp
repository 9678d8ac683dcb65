// The customer applied to the invoice record: who may be invoiced, what the header takes from
// the registration, the observation and discount switches, and the NFS-e service nature.
#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/abort.h"
#include "sales/fixture_nota_venda.h"
#include "sales/nota_fiscal_venda.h"
#include "support/scripted_messages.h"

#include <memory>
#include <string>

namespace zx::test {
namespace cliente_nota {

// Loads customers into a new invoice record and checks the fields that come out. The fixture keeps
// one invoice object with a freshly appended record; a test sets the company's switches, registers
// people and calls carrega_cliente, which fills the customer part and returns true, or empties it
// and returns false. When NF-e is in use, missing data raises Abort instead. The document model is
// a global, so it is cleared after every test.
class ClienteNotaTest : public NotaVendaTest {
protected:
    void SetUp() override {
        NotaVendaTest::SetUp();
        // Two cities in different states, so that the delivery address and the service nature can
        // be seen to follow the state.
        executa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (10, 'CAMPINAS', 'SP', 1058)");
        executa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (11, 'SALVADOR', 'BA', 1058)");
        // The header takes the customer's state code from this rate row, which is where the
        // expected 35 comes from.
        executa("UPDATE CAD_ALIQUOTA_ICMS_ESTADO SET CODIGO_ESTADO_IBGE = 35 WHERE ESTADO = 'SP'");
        nf = std::make_unique<NotaFiscalVenda>(dm->Firebird);
        nf->abre(0, 0);
        // The customer is written into the current record, so one must be open for editing before
        // the first load.
        nf->cdsnota_fiscal_venda.append();
    }
    void TearDown() override {
        // The invoice object works on the base fixture's connection, so it is released before the
        // base is torn down.
        nf.reset();
        modelo_documento_fiscal.clear();
        NotaVendaTest::TearDown();
    }
    QString nota(const char* c) { return nf->cdsnota_fiscal_venda.fieldByName(c).asString(); }
    std::unique_ptr<NotaFiscalVenda> nf;
};

TEST_F(ClienteNotaTest, FinalConsumerAndIeKindFollowTheStoredDocumentWhenTheRegistrationLeavesThemEmpty) {
    // A stored value wins, as the last case shows. Otherwise a CPF gives "2" and NÃO CONTRIBUINTE,
    // a CNPJ with a registration number gives "1" and CONTRIBUINTE, and ISENTO or ISENTA gives
    // ISENTO even beside a CPF.
    const struct {
        const char *consumidor, *tipo_ie, *ie, *documento, *consumidor_esperado, *tipo_esperado;
    } casos[] = {
        {"", "", "", "529.982.247-25", "2", "NÃO CONTRIBUINTE"},
        {"", "", "110042490114", "11.222.333/0001-81", "1", "CONTRIBUINTE"},
        {"", "", "ISENTA", "11.222.333/0001-81", "1", "ISENTO"},
        {"", "", "ISENTO", "529.982.247-25", "2", "ISENTO"},
        {"1", "CONTRIBUINTE", "", "529.982.247-25", "1", "CONTRIBUINTE"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.documento);
        const QString doc = QString::fromUtf8(c.documento);
        EXPECT_EQ(obtem_consumidor_final_cliente(QString::fromUtf8(c.consumidor), doc), QString::fromUtf8(c.consumidor_esperado));
        EXPECT_EQ(obtem_tipo_ie_cliente(QString::fromUtf8(c.tipo_ie), QString::fromUtf8(c.ie), doc), QString::fromUtf8(c.tipo_esperado));
    }
}

TEST_F(ClienteNotaTest, ACustomerFillsTheHeaderAndAPersonOfNoSellingRoleEmptiesIt) {
    // '2' switches on all three options; the observation and discount checks below depend on them.
    empresa("USA_PROXIMIDADE_CLIENTE_VENDA = '2', USA_OBSERVACAO_CLIENTE_VENDA = '2', USA_DESCONTO_CLIENTE_VENDA = '2'");
    // Delivery is in city 11 (BA) and billing in city 10 (SP), so mixing up the two addresses
    // would show in the state or the city name.
    pessoa(60, "NOME, TIPO_CLIENTE, CNPJ_CPF, IE_RG, ENDERECO, NUMERO_ENDERECO, BAIRRO, CEP, CIDADE, PAIS, FONE_01, "
               "CLI_PROXIMIDADE, CLI_OBSERVACAO, CLI_PERCENTUAL_DESCONTO_VENDA, CLI_ENDERECO_ENTREGA, CLI_CIDADE_ENTREGA, "
               "CLI_ENDERECO_COBRANCA, CLI_CIDADE_COBRANCA",
           "'MARIA COMPRADORA', '2', '529.982.247-25', '', 'RUA UM', '10', 'CENTRO', '13000-000', 10, 1058, '(19) 3333-0000', "
           "'AO LADO DA IGREJA', 'ENTREGAR DE MANHA', 5, 'RUA DA ENTREGA', 11, 'RUA DA COBRANCA', 10");
    pessoa(61, "NOME, TIPO_TRANSPORTADORA, TRA_INATIVO", "'SO TRANSPORTA', '2', '1'");
    ASSERT_TRUE(nf->carrega_cliente(QStringLiteral("60")));
    EXPECT_EQ(nota("NOME_CLIENTE"), QStringLiteral("MARIA COMPRADORA"));
    // The registration says nothing on either point; both values are derived from the CPF.
    EXPECT_EQ(nota("NOTA_VENDA_CONSUMIDOR_FINAL") + QLatin1Char('|') + nota("TIPO_IE"), QStringLiteral("2|NÃO CONTRIBUINTE"));
    EXPECT_EQ(nota("ENDERECO_CLIENTE") + QLatin1Char('|') + nota("NOME_CIDADE_CLIENTE") + QLatin1Char('|') + nota("ESTADO_CLIENTE") +
                  QLatin1Char('|') + nota("CODIGO_ESTADO_CLIENTE") + QLatin1Char('|') + nota("FONE_01_CLIENTE"),
              QStringLiteral("RUA UM|CAMPINAS|SP|35|(19) 3333-0000"));
    EXPECT_EQ(nota("ENDERECO_ENTREGA_CLIENTE") + QLatin1Char('|') + nota("ESTADO_ENTREGA_CLIENTE") + QLatin1Char('|') +
                  nota("ENDERECO_COBRANCA_CLIENTE") + QLatin1Char('|') + nota("NOME_CIDADE_COBRANCA_CLIENTE"),
              QStringLiteral("RUA DA ENTREGA|BA|RUA DA COBRANCA|CAMPINAS"));
    // The proximity comes first under its label, then a CR, then the customer's observation.
    EXPECT_EQ(nota("OBSERVACAO_EXTRA"), QStringLiteral("PROXIMIDADES..:  AO LADO DA IGREJA\rENTREGAR DE MANHA"));
    EXPECT_EQ(nota("PERCENTUAL_DESCONTO_CLIENTE"), QStringLiteral("5"));

    // A carrier is no one to invoice: the customer part goes, and so does an unknown code.
    for (const char* codigo : {"61", "999", "", "abc"}) {
        SCOPED_TRACE(codigo);
        // Customer 60 is loaded again in every round, so the fields are full and the emptying is
        // really tested. The codes cover a carrier, an unknown number, an empty text and one that
        // is no number.
        ASSERT_TRUE(nf->carrega_cliente(QStringLiteral("60")));
        EXPECT_FALSE(nf->carrega_cliente(QString::fromLatin1(codigo)));
        EXPECT_TRUE(nf->cdsnota_fiscal_venda.fieldByName("CLIENTE").isNull());
        EXPECT_EQ(nota("NOME_CLIENTE") + nota("ENDERECO_CLIENTE") + nota("ENDERECO_ENTREGA_CLIENTE") + nota("ESTADO_COBRANCA_CLIENTE"),
                  QString());
        // The discount goes back to 0, while the text fields become empty.
        EXPECT_EQ(nota("PERCENTUAL_DESCONTO_CLIENTE"), QStringLiteral("0"));
    }
}

TEST_F(ClienteNotaTest, AnNfeCustomerNeedsItsDocumentAndAddressUnlessAbroad) {
    empresa("UTILIZA_NFE = '2'");
    // Has a street but no document, number, district or city, so the message must list those four
    // and leave the street out.
    pessoa(62, "NOME, TIPO_CLIENTE, PAIS, ENDERECO", "'SEM DADOS', '2', 1058, 'RUA SO'");
    // Also lacks a document, but its country differs from the 1058 of the domestic customer, so it
    // is accepted.
    pessoa(63, "NOME, TIPO_CLIENTE, PAIS, ENDERECO, NUMERO_ENDERECO, BAIRRO, CIDADE", "'IMPORTER', '2', 249, 'MAIN ST', '1', 'DOWNTOWN', 10");
    EXPECT_THROW(nf->carrega_cliente(QStringLiteral("62")), Abort);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Os seguintes dados não foram encontrados no cadastro do cliente. \r\r"
                                                      " - CNPJ/CPF\r - Numero Endereço\r - Bairro\r - Cidade\r\r"
                                                      "Por favor, cadastre estes dados para utilizar este cliente na NFe.")});
    // The refusal leaves neither the record nor the global selection pointing at the customer.
    EXPECT_TRUE(nf->cdsnota_fiscal_venda.fieldByName("CLIENTE").isNull());
    EXPECT_EQ(cliente_selecionado, 0);
    EXPECT_TRUE(nf->carrega_cliente(QStringLiteral("63")));
    EXPECT_EQ(mensagens(), QStringList());
}

TEST_F(ClienteNotaTest, AnNfseTakesTheServiceNatureOfTheCustomersState) {
    // Distinct descriptions show that the text is read from the nature's own row along with its
    // code.
    executa("UPDATE CAD_NATUREZA_OPERACAO SET DESCRICAO = 'SERVICO NO ESTADO', LEGISLACAO = 7 WHERE CADASTRO = '5949'");
    executa("UPDATE CAD_NATUREZA_OPERACAO SET DESCRICAO = 'SERVICO FORA' WHERE CADASTRO = '6108'");
    empresa("CFOP_SERVICO_INTERNA = '5949', CFOP_SERVICO_EXTERNA = '6108'");
    // The model is set before loading, since it decides whether the service nature is applied.
    modelo_documento_fiscal = QStringLiteral("NFSe");
    pessoa(64, "NOME, TIPO_CLIENTE, CIDADE", "'TOMADOR SP', '2', 10");
    pessoa(65, "NOME, TIPO_CLIENTE, CIDADE", "'TOMADOR BA', '2', 11");
    // The customer in SP gets the internal nature 5949, the one in BA the external 6108.
    const struct {
        const char *codigo, *natureza, *descricao;
    } casos[] = {{"64", "5949", "SERVICO NO ESTADO"}, {"65", "6108", "SERVICO FORA"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        ASSERT_TRUE(nf->carrega_cliente(QString::fromLatin1(c.codigo)));
        EXPECT_EQ(nota("NATUREZA_OPERACAO_01"), QString::fromLatin1(c.natureza));
        EXPECT_EQ(nota("DESCRICAO_NATUREZA_OPERACAO_01"), QString::fromLatin1(c.descricao));
    }
    // An unknown customer also clears the nature left by the previous one, so it cannot stay on an
    // invoice without a customer.
    EXPECT_FALSE(nf->carrega_cliente(QStringLiteral("999")));
    EXPECT_EQ(nota("NATUREZA_OPERACAO_01") + nota("DESCRICAO_NATUREZA_OPERACAO_01"), QString());
}

}  // namespace cliente_nota
}  // namespace zx::test
