// The sales invoice record on the real database: one number sequence per series whatever the
// kind, referenced rows numbered by the database, and what a header's deletion takes with it.
#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "sales/fixture_nota_venda.h"
#include "sales/nota_fiscal_venda.h"

namespace zx::test {
namespace nota_registro_servidor {

// Checks rules that the database itself keeps, using rows written and deleted by plain SQL so that
// the program's save has no part in the result. The helpers store invoice headers and receivable
// titles, and the tests then read which rows remain and how they were numbered. Only the next
// invoice number is asked of the program, through a NotaFiscalVenda made for that one question.
class NotaRegistroServidorTest : public NotaVendaTest {
protected:
    // The arguments are pasted into the SQL text, so they must not contain quotes. A convenio of 0
    // means there is no agreement.
    void cabecalho(int serie, int numero, const char* tipo, const char* status, int cliente = 1,
                   int convenio = 0, const char* entrada = "1") {
        executa(
            "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, STATUS, "
            "CLIENTE, CONVENIO, "
            "NOTA_FISCAL_ENTRADA, COMUNICADO_ENVIO_NFE_POR_EMAIL) VALUES (1, " +
            std::to_string(serie) + ", " + std::to_string(numero) + ", '" + tipo + "', '" + status +
            "', " + std::to_string(cliente) + ", " + std::to_string(convenio) + ", '" + entrada +
            "', '1')");
    }
    // Here cliente is whoever owes the title; for an invoice billed to an agreement it is the
    // agreement's number.
    void titulo(int cliente, int numero) {
        executa(
            "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, "
            "PARCELA, "
            "NUMERO_DOCUMENTO, VALOR, SALDO) VALUES (1, 'NF', 'NF', " +
            std::to_string(cliente) + ", " + std::to_string(numero) + ", '1', 1, " +
            std::to_string(numero) + ", 50, 50)");
    }
    // The header is appended but never posted, so repeated calls store nothing and do not affect
    // each other.
    int proximo(int serie) {
        NotaFiscalVenda nf(dm->Firebird);
        nf.abre(0, 0);
        nf.cdsnota_fiscal_venda.append();
        nf.cdsnota_fiscal_venda.fieldByName("SERIE").setValue(serie);
        return nf.obtem_proximo_numero_nota_fiscal_venda();
    }
};

TEST_F(NotaRegistroServidorTest, OneSeriesNumbersEveryKindInOneSequence) {
    cabecalho(1, 38, "NF", "NFE Autorizada");
    cabecalho(1, 40, "NFS", "NFSE Pendente");
    cabecalho(1, 39, "NFC", "NFCE Cancelada");
    cabecalho(2, 7, "NF", "Pendente");
    // The highest number counts, not the last row inserted: 39 went in after 40. Kind and status,
    // even a cancelled one, make no difference.
    EXPECT_EQ(proximo(1), 41);
    EXPECT_EQ(proximo(2), 8);
    // A series without invoices starts at 1.
    EXPECT_EQ(proximo(3), 1);
}

TEST_F(NotaRegistroServidorTest, ReferencedRowsAreNumberedByTheDatabaseAndGoWithTheirInvoice) {
    cabecalho(1, 50, "NF", "NFE Pendente");
    cabecalho(1, 51, "NF", "NFE Pendente");
    // The database replaces the 99 sent as SEQ; 51 comes between the rows of 50 to show that each
    // invoice has its own count.
    for (int numero : {50, 50, 51, 50}) {
        executa(
            "INSERT INTO MOV_IT_NOTA_VENDA_REFERENCIADA (EMPRESA, SERIE, NUMERO, SEQ, "
            "NUMERO_NOTA_FISCAL) "
            "VALUES (1, 1, " +
            std::to_string(numero) + ", 99, " + std::to_string(numero) + ")");
    }
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT NUMERO, SEQ FROM MOV_IT_NOTA_VENDA_REFERENCIADA ORDER BY NUMERO, SEQ")),
              (QStringList{QStringLiteral("50|1"), QStringLiteral("50|2"), QStringLiteral("50|3"),
                           QStringLiteral("51|1")}));
    executa(
        "INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, "
        "DESCRICAO_PRODUTO, "
        "UNIDADE_PRODUTO, NATUREZA_OPERACAO, QUANTIDADE, VALOR, TOTAL, TRIBUTO_ICMS) VALUES "
        "(1, 1, 50, 1, 1, 'ITEM', 'UN', '5102', 1, 10, 10, '000')");
    // Only the header is deleted here; its referenced rows and product lines must follow, while
    // those of 51 stay.
    executa("DELETE FROM MOV_NOTA_FISCAL_VENDA WHERE EMPRESA = 1 AND SERIE = 1 AND NUMERO = 50");
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO FROM MOV_IT_NOTA_VENDA_REFERENCIADA")),
              QStringList{QStringLiteral("51")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_NOTA_VENDA_PRODUTO")),
              QStringList{QStringLiteral("0")});
}

TEST_F(NotaRegistroServidorTest, ADeletedInvoiceTakesTheTitlesOfItsCustomerOrOfItsAgreement) {
    // 60 is billed to its customer, 61 to an agreement: each takes its own titles only.
    cabecalho(1, 60, "NF", "Pendente", 1, 0);
    // Agreement 2 makes the title with cliente 2 this invoice's own, although its customer is 1.
    cabecalho(1, 61, "NF", "Pendente", 1, 2);
    titulo(1, 60);
    titulo(2, 61);
    titulo(1, 61);  // the customer's own title of the same number is not the invoice's
    executa("DELETE FROM MOV_NOTA_FISCAL_VENDA WHERE EMPRESA = 1 AND NUMERO IN (60, 61)");
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT CLIENTE, NUMERO FROM MOV_CONTAS_RECEBER ORDER BY CLIENTE, NUMERO")),
              QStringList{QStringLiteral("1|61")});
}

}  // namespace nota_registro_servidor
}  // namespace zx::test
