// The barcode-generation repairs of the support window run from its menu: the built codes
// judged by a check digit computed here, the scale products' barcodes rebuilt in one
// transaction, barcodes from purchase XML, the supplier grid and references (each once per
// product, counted only when written), and the supplier grid's duplicates removed.

#include "admin/suporte_reparos_teste.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/codigo_barras.h"
#include "common/ubarra_progresso.h"

#include <string>
#include <vector>

namespace zx::test {
namespace suporte_gera_codigo_barra {

// These keys pick the menu entry to run and go as they stand to executaEntrada or
// confereNaoNadaMuda. They are identifiers, not text for a reader, so the letters absent from them
// must not be filled in.
const char* const kBalanca = "N229Gerarcdigodebarrasparaprodutosqueexportamparabalana1";
const char* const kXml = "N2213Preencheroscdigosdebarrascomasnotasdecompra1";
const char* const kGrade =
    "N2214Gerarcdigosdebarrascomoscdigosdatabeladegradedefornecedorparaosprodutosqueaindanopossuem"
    "1";
const char* const kReferencia = "N2215Geraroscdigosdebarrascomasrefernciasdosprodutos1";
const char* const kInterno = "N2216Gerarcdigosdebarrasdeusointernoparaosprodutosqueaindanopos";
const char* const kGradeDuplicada = "BtnCorrigeProdutosDuplicadosGradeFornecedor";

// Expected as the second message, after the confirmation question, when a repair finds no product
// left to give a barcode to. The tests reach it by running the same entry again.
const QString kNenhum = QStringLiteral(
    "Atenção: Nenhum registro encontrado, verifique se os códigos de barras já foram gerados "
    "anteriormente.");

// The GTIN check digit computed apart from the program: weights 3 and 1 from the rightmost.
int digitoGtin(const QString& corpo) {
    // For 200000000123 the sum from the right is 3*3 + 2*1 + 1*3 + 2*1 = 16, so the digit is 4 and
    // the full code 2000000001234.
    int soma = 0;
    for (int i = 0; i < corpo.size(); ++i) {
        // Counting from the right lets the same loop serve bodies of 11 and of 12 digits, whose
        // first digit gets a different weight. The body must hold digits only, since digitValue
        // gives -1 for anything else.
        const int d = corpo[corpo.size() - 1 - i].digitValue();
        soma += d * (i % 2 == 0 ? 3 : 1);
    }
    // The outer remainder matters when the sum is a multiple of ten: 20000000123 adds up to 20,
    // and 10 - 0 would give the two-digit 10 instead of 0.
    return (10 - soma % 10) % 10;
}

// The helpers write rows straight to the tables with few columns filled, so that what a repair
// adds stands out from what the test put there.
class SuporteGeraCodigoBarraTest : public SuporteProdutoReparoTest {
protected:
    // The extra columns and values are pasted into the SQL unchanged: both lists need the same
    // length and order, and text values need their own quotes, as in "REFERENCIA" with "'REF-1'".
    // UNIDADE is already in the statement as 'UN', so a test wanting another unit has to update
    // the row afterwards.
    void produto(int cadastro, const std::string& colunas = {}, const std::string& valores = {}) {
        executa(
            "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, "
            "ENTRADA_ESTOQUE_COMPOSICAO, "
            "DESCRICAO, UNIDADE" +
            (colunas.empty() ? "" : ", " + colunas) + ") VALUES (1, " + std::to_string(cadastro) +
            ", '1', '1', 'PRODUTO " + std::to_string(cadastro) + "', 'UN'" +
            (valores.empty() ? "" : ", " + valores) + ")");
    }
    // Leaves supplier, reference, units and origin unset. Such a row therefore reads back from
    // codigos() with five trailing <null> fields, which tells it from a row written by a repair.
    void codigo(int produto, int seq, const char* codigo) {
        executa(
            "INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES "
            "(1, " +
            std::to_string(produto) + ", " + std::to_string(seq) + ", '" + codigo + "')");
    }
    // The digits go into the statement without quotes, so they must form a valid SQL number.
    void prefixo(const char* digito) {
        executa(std::string("UPDATE CAD_EMPRESA SET DIGITO_CODIGO_BARRA = ") + digito +
                " WHERE CADASTRO = 1");
        // The update alone changes only the table; the session data is loaded again so that it
        // agrees with the new prefix before a repair runs.
        carrega_dados_sessao();
    }
    // Gives one string per barcode row, its fields joined by "|" in the order of the SELECT.
    // Ordering by product and SEQ makes the result comparable with a fixed list; the default
    // condition takes in every row.
    QStringList codigos(const QString& onde = QStringLiteral("1 = 1")) {
        return linhas(
            QStringLiteral(
                "SELECT PRODUTO, SEQ, CODIGO_BARRA, FORNECEDOR, REFERENCIA, UNIDADE, "
                "UNIDADE_CONVERSAO, ORIGEM FROM CAD_IT_PRODUTO_CODIGO_BARRA WHERE %1 ORDER BY "
                "PRODUTO, SEQ")
                .arg(onde));
    }
};

// The routine the repairs build with, against the check digit computed here.
TEST_F(SuporteGeraCodigoBarraTest, CodigosMontadosComDigitoVerificador) {
    struct Caso {
        const char* produto;
        const char* fornecedor;
        const char* prefixo;
        const char* corpo;  // the digits before the check digit
    };
    // The body is the prefix, then supplier and product each filled with zeros to five digits: 20,
    // 00045 and 00123 give 200004500123. A one-digit prefix makes the body one digit shorter. An
    // 11-digit product is only filled to 12 with a leading zero, and a 12-digit one is used whole;
    // prefix and supplier play no part in either.
    static const Caso casos[] = {
        {"123", "", "20", "200000000123"},
        {"123", "45", "20", "200004500123"},
        {"123", "", "2", "20000000123"},
        {"12345678901", "", "20", "012345678901"},
        {"123456789012", "45", "20", "123456789012"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.produto);
        const QString corpo = QLatin1String(c.corpo);
        // The last digit comes from this file's own function, so a mistake in the routine under
        // test cannot also slip into the expected value.
        const QString esperado = corpo + QString::number(digitoGtin(corpo));
        EXPECT_EQ(
            gera_codigo_barra_com_digito(QLatin1String(c.produto), QLatin1String(c.fornecedor),
                                         QLatin1String(c.prefixo)),
            esperado);
    }
    // The figures the shop knows them by.
    struct Figura {
        const char* corpo;
        const char* codigo;
    };
    // This loop calls only digitoGtin and holds it to fixed codes, because the expectations above
    // and in later tests are worth no more than that function. For 200004500123 the sum is 33,
    // hence the final 7.
    for (const Figura& f :
         {Figura{"200000000123", "2000000001234"}, Figura{"200004500123", "2000045001237"},
          Figura{"20000000123", "200000001230"}}) {
        EXPECT_EQ(QLatin1String(f.corpo) + QString::number(digitoGtin(QLatin1String(f.corpo))),
                  QLatin1String(f.codigo));
    }
    // A code of more than 12 characters is kept as it is.
    EXPECT_EQ(gera_codigo_barra_com_digito(QStringLiteral("7891234567895"), QString(),
                                           QStringLiteral("20")),
              QStringLiteral("7891234567895"));
}

// ---- 2.2.16 --------------------------------------------------------------------------------

TEST_F(SuporteGeraCodigoBarraTest, UsoInternoComPrefixoFornecedorEProduto) {
    pessoa(45, "FORNECEDOR 45");
    prefixo("20");
    produto(123);
    produto(124, "FORNECEDOR", "45");
    produto(125);
    // Product 125 already has a barcode, so the repair must pass it over: the count below is 2,
    // not 3, and its row comes back untouched.
    codigo(125, 1, "7891234567895");

    executaEntrada(kInterno, {true});

    EXPECT_EQ(
        mensagens(),
        (QStringList{QStringLiteral(
                         "Confirmação: Deseja realmente gerar os códigos de barras de uso interno "
                         "para os produtos que ainda não possuem?"),
                     QStringLiteral("Atenção: 2 código de barras gerados com sucesso!")}));
    // Without a supplier the five middle digits are zeros; product 124 carries 00045 there
    // instead.
    const QString c123 = QStringLiteral("200000000123") +
                         QString::number(digitoGtin(QStringLiteral("200000000123")));
    const QString c124 = QStringLiteral("200004500124") +
                         QString::number(digitoGtin(QStringLiteral("200004500124")));
    // A generated row takes the product's description as its reference and the product's own unit,
    // with conversion 0 and no origin. The supplier is filled only where the product has one.
    EXPECT_EQ(
        codigos(),
        (QStringList{QStringLiteral("123|1|%1|<null>|PRODUTO 123|UN|0|<null>").arg(c123),
                     QStringLiteral("124|1|%1|45|PRODUTO 124|UN|0|<null>").arg(c124),
                     QStringLiteral("125|1|7891234567895|<null>|<null>|<null>|<null>|<null>")}));

    // With the one-digit prefix the code has 12 digits.
    executa("DELETE FROM CAD_IT_PRODUTO_CODIGO_BARRA WHERE PRODUTO IN (123, 124)");
    // Clearing the supplier leaves both products to be built from prefix and product number alone.
    executa("UPDATE CAD_PRODUTO SET FORNECEDOR = NULL WHERE CADASTRO = 124");
    prefixo("2");
    executaEntrada(kInterno, {true});
    // Discards the messages of this second run; otherwise value(1) further down would read its
    // result instead of that of the third run.
    mensagens();
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT CODIGO_BARRA FROM CAD_IT_PRODUTO_CODIGO_BARRA WHERE PRODUTO = 123")),
              QStringList{QStringLiteral("200000001230")});

    // Every product has one now.
    executaEntrada(kInterno, {true});
    // Index 0 is the confirmation question and index 1 the outcome.
    EXPECT_EQ(mensagens().value(1), kNenhum);
}

// ---- 2.2.9 ---------------------------------------------------------------------------------

TEST_F(SuporteGeraCodigoBarraTest, BalancaFicaComUmCodigoSeq1) {
    prefixo("20");
    // The value '2' marks a product that goes to the scale. Product 200 below has '1' and must
    // keep the barcode it has.
    produto(123, "EXPORTA_PRODUTO_BALANCA, UNIDADE_PRODUTO", "'2', 'KG'");
    // Done as an update because produto() has already written 'UN' into this column.
    executa("UPDATE CAD_PRODUTO SET UNIDADE = 'KG' WHERE CADASTRO = 123");
    // Three codes with a gap in SEQ: the repair has to remove all of them and start again at SEQ
    // 1, not add a code after 5 or replace just the first.
    codigo(123, 1, "111");
    codigo(123, 2, "222");
    codigo(123, 5, "555");
    produto(200, "EXPORTA_PRODUTO_BALANCA", "'1'");
    codigo(200, 1, "7891234567895");

    executaEntrada(kBalanca, {true});

    EXPECT_EQ(mensagens(),
              (QStringList{
                  QStringLiteral(
                      "Confirmação: Gerar os códigos de barras para os produtos que exportam para "
                      "a balança?"),
                  QStringLiteral("Atenção: Códigos de barras gerados com sucesso.")}));
    // Unlike the codes for internal use, a scale code has no reference, a conversion of 1 and the
    // origin "Produto".
    EXPECT_EQ(
        codigos(),
        (QStringList{QStringLiteral("123|1|2000000001234|<null>|<null>|KG|1|Produto"),
                     QStringLiteral("200|1|7891234567895|<null>|<null>|<null>|<null>|<null>")}));
}

// A refused statement leaves every scale product as it was (the repair's own transaction).
TEST_F(SuporteGeraCodigoBarraTest, BalancaRecusadaNaoGravaNada) {
    prefixo("20");
    produto(10, "EXPORTA_PRODUTO_BALANCA", "'2'");
    codigo(10, 1, "111");
    produto(11, "EXPORTA_PRODUTO_BALANCA", "'2'");
    codigo(11, 1, "222");
    // The exception has to exist before the trigger that raises it can be created.
    executa("CREATE EXCEPTION TESTE_BALANCA 'codigo recusado'");
    // Only the insert for product 11 fails. Product 10 is there to show that its rows, too, stay
    // as they were when another product is refused.
    executa(
        "CREATE TRIGGER TESTE_BALANCA_RECUSA FOR CAD_IT_PRODUTO_CODIGO_BARRA BEFORE INSERT AS "
        "BEGIN "
        "IF (NEW.PRODUTO = 11) THEN EXCEPTION TESTE_BALANCA; END");
    // Taken once the data is in place and before the run, so the comparison at the end covers the
    // old codes of both products.
    const QStringList antes = codigos();

    executaEntrada(kBalanca, {true});

    const QStringList m = mensagens();
    // An assertion that stops the test, because the next lines index m[1].
    ASSERT_EQ(m.size(), 2) << m.join(u'\n').toStdString();
    EXPECT_TRUE(m[1].startsWith(QStringLiteral("Atenção: Erro ao gerar os códigos de barras.\n\n")))
        << m[1].toStdString();
    // The message must name the product that was refused, not just repeat the database's error.
    EXPECT_TRUE(m[1].contains(QStringLiteral("Produto 11"))) << m[1].toStdString();
    EXPECT_EQ(codigos(), antes);
}

// ---- 2.2.13 to 2.2.15 ----------------------------------------------------------------------

TEST_F(SuporteGeraCodigoBarraTest, XmlDaCompraUmaVezPorProduto) {
    pessoa(45, "FORNECEDOR 45");
    produto(1);
    produto(2);
    codigo(1, 1, "7890000000017");
    // The operation code and the note are written before the items, which refer to both.
    executa("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO) VALUES (1, '1102')");
    executa("INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, FORNECEDOR) VALUES (1, 1, 45)");
    struct Item {
        int seq;
        int produto;
        const char* xml;
    };
    // Two items bring the same new barcode for product 1, one brings one it has.
    static const Item itens[] = {
        {1, 1, "7891111111110"},
        {2, 1, "7891111111110"},
        {3, 1, "7890000000017"},
        {4, 2, "7892222222229"},
        {5, 2, ""},
    };
    for (const Item& i : itens) {
        // The description is made longer than 50 characters on purpose. The expected reference is
        // its first 50, which end in the blank after "MAIS DE".
        executa(
            "INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, SEQ, PRODUTO, "
            "NATUREZA_OPERACAO, "
            "CODIGO_BARRAS_PRODUTO_XML, UNIDADE_PRODUTO, DESCRICAO_PRODUTO_XML) VALUES (1, 1, " +
            std::to_string(i.seq) + ", " + std::to_string(i.produto) + ", '1102', '" + i.xml +
            "', 'CX', 'DESCRICAO DO FORNECEDOR PARA O ITEM " + std::to_string(i.seq) +
            " COM MAIS DE CINQUENTA LETRAS')");
    }

    executaEntrada(kXml, {true});

    EXPECT_EQ(mensagens(),
              (QStringList{
                  QStringLiteral(
                      "Confirmação: Deseja realmente gerar os códigos de barras dos produtos com "
                      "os códigos de barras dos arquivos XML das notas de compra?"),
                  QStringLiteral("Atenção: 2 código de barras gerados com sucesso!")}));
    // New rows continue each product's own numbering: product 1 has SEQ 1 taken and gets 2, while
    // product 2 starts at 1. Of the two items with the same code the first supplies the
    // description, as "ITEM 1" shows.
    EXPECT_EQ(
        codigos(),
        (QStringList{
            QStringLiteral("1|1|7890000000017|<null>|<null>|<null>|<null>|<null>"),
            QStringLiteral("1|2|7891111111110|45|DESCRICAO DO FORNECEDOR PARA O ITEM 1 COM MAIS DE "
                           "|CX|0|<null>"),
            QStringLiteral("2|1|7892222222229|45|DESCRICAO DO FORNECEDOR PARA O ITEM 4 COM MAIS DE "
                           "|CX|0|<null>")}));

    // A second run finds every code of the note already on its product, so repeating the repair
    // adds no duplicates.
    executaEntrada(kXml, {true});
    EXPECT_EQ(mensagens().value(1), kNenhum);
}

TEST_F(SuporteGeraCodigoBarraTest, GradeDoFornecedorEReferenciaParaQuemNaoTem) {
    pessoa(45, "FORNECEDOR 45");
    pessoa(46, "FORNECEDOR 46");
    produto(1, "REFERENCIA", "'REF-1'");
    produto(2, "REFERENCIA, FORNECEDOR", "'REF-2', 46");
    produto(3, "REFERENCIA", "'   '");
    // This barcode keeps product 2 out of the grid repair although it has a grid row, "JA TEM". It
    // is deleted later to make the product eligible for the reference repair.
    codigo(2, 1, "7890000000017");
    executa(
        "INSERT INTO CAD_IT_PRODUTO_GRADE_FORNECEDOR (EMPRESA, PRODUTO, SEQ, FORNECEDOR, "
        "CODIGO_BARRA, "
        "DESCRICAO_FORNECEDOR) VALUES (1, 1, 1, 45, '7893333333336', 'GRADE UM')");
    executa(
        "INSERT INTO CAD_IT_PRODUTO_GRADE_FORNECEDOR (EMPRESA, PRODUTO, SEQ, FORNECEDOR, "
        "CODIGO_BARRA, "
        "DESCRICAO_FORNECEDOR) VALUES (1, 1, 2, 46, '7894444444443', 'GRADE DOIS')");
    executa(
        "INSERT INTO CAD_IT_PRODUTO_GRADE_FORNECEDOR (EMPRESA, PRODUTO, SEQ, FORNECEDOR, "
        "CODIGO_BARRA, "
        "DESCRICAO_FORNECEDOR) VALUES (1, 2, 1, 45, '7895555555550', 'JA TEM')");

    executaEntrada(kGrade, {true});
    EXPECT_EQ(mensagens(),
              (QStringList{
                  QStringLiteral(
                      "Confirmação: Deseja realmente gerar os códigos de barras com os códigos da "
                      "tabela de grade de fornecedor para os produtos que ainda não possuem?"),
                  QStringLiteral("Atenção: 2 código de barras gerados com sucesso!")}));
    // Both grid rows of product 1 become barcodes: having received the first does not shut out the
    // second. Supplier and reference come from the grid row, the unit from the product.
    EXPECT_EQ(codigos(QStringLiteral("PRODUTO = 1")),
              (QStringList{QStringLiteral("1|1|7893333333336|45|GRADE UM|UN|0|<null>"),
                           QStringLiteral("1|2|7894444444443|46|GRADE DOIS|UN|0|<null>")}));

    // Product 1 has barcodes now; 3's reference is blank.
    executa("DELETE FROM CAD_IT_PRODUTO_CODIGO_BARRA WHERE PRODUTO = 2");
    executaEntrada(kReferencia, {true});
    EXPECT_EQ(mensagens(),
              (QStringList{QStringLiteral(
                               "Confirmação: Deseja realmente gerar os códigos de barras com as "
                               "referências dos produtos para os produtos que ainda não possuem?"),
                           QStringLiteral("Atenção: 1 código de barras gerados com sucesso!")}));
    // The reference is used as the barcode exactly as written, with no prefix or check digit, and
    // the supplier is the product's own.
    EXPECT_EQ(codigos(QStringLiteral("PRODUTO <> 1")),
              QStringList{QStringLiteral("2|1|REF-2|46|PRODUTO 2|UN|0|<null>")});
}

// A row the database refuses is shown and skipped, and not counted; the others are kept.
TEST_F(SuporteGeraCodigoBarraTest, InsercaoRecusadaNaoConta) {
    produto(1, "REFERENCIA", "'REF-1'");
    // The refused product sits between two good ones, so the result shows that the run goes on
    // after the failure.
    produto(2, "REFERENCIA", "'RECUSADA'");
    produto(3, "REFERENCIA", "'REF-3'");
    executa("CREATE EXCEPTION TESTE_CODIGO 'codigo recusado'");
    executa(
        "CREATE TRIGGER TESTE_CODIGO_RECUSA FOR CAD_IT_PRODUTO_CODIGO_BARRA BEFORE INSERT AS BEGIN "
        "IF (NEW.CODIGO_BARRA = 'RECUSADA') THEN EXCEPTION TESTE_CODIGO; END");

    executaEntrada(kReferencia, {true});

    const QStringList m = mensagens();
    // Three messages are due: the question, the refusal and the final count. Here the rows
    // accepted stay, whereas the scale repair undoes everything on one refusal.
    ASSERT_EQ(m.size(), 3) << m.join(u'\n').toStdString();
    EXPECT_TRUE(m[1].startsWith(
        QStringLiteral("Atenção: Erro ao gravar o código de barras por fornecedor: \r\r")))
        << m[1].toStdString();
    EXPECT_EQ(m[2], QStringLiteral("Atenção: 2 código de barras gerados com sucesso!"));
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT PRODUTO, CODIGO_BARRA FROM CAD_IT_PRODUTO_CODIGO_BARRA ORDER BY 1")),
              (QStringList{QStringLiteral("1|REF-1"), QStringLiteral("3|REF-3")}));
}

// ---- 2.10.1 --------------------------------------------------------------------------------

TEST_F(SuporteGeraCodigoBarraTest, GradeDuplicadaFicaUmaPorFornecedorECodigo) {
    pessoa(5, "FORNECEDOR 5");
    pessoa(6, "FORNECEDOR 6");
    for (const int p : {10, 11, 12, 20, 21}) {
        produto(p);
    }
    // Product 11 is the only one with a barcode of its own, and that decides which of the rows for
    // supplier 5 and code X stays: 11 wins although 10 has the lower number.
    codigo(11, 1, "7890000000017");
    // Inside this lambda the parameter codigo hides the fixture's method of the same name.
    const auto grade = [this](int produto, int seq, int fornecedor, const char* codigo) {
        executa(
            "INSERT INTO CAD_IT_PRODUTO_GRADE_FORNECEDOR (EMPRESA, PRODUTO, SEQ, FORNECEDOR, "
            "CODIGO_BARRA) "
            "VALUES (1, " +
            std::to_string(produto) + ", " + std::to_string(seq) + ", " +
            std::to_string(fornecedor) + ", '" + codigo + "')");
    };
    grade(10, 1, 5, "X");
    grade(11, 1, 5, "X");
    grade(12, 1, 5, "X");
    // Product 21 is inserted ahead of 20, so keeping 20 cannot be put down to insertion order.
    // With no barcode on either, the lowest product stays, and of its two rows the lowest SEQ.
    grade(21, 1, 6, "Y");
    grade(20, 1, 6, "Y");
    grade(20, 2, 6, "Y");
    // The only row for supplier 6 and code Z, so it must survive, even though product 12 loses its
    // row for code X.
    grade(12, 2, 6, "Z");

    executaEntrada(kGradeDuplicada, {true});

    EXPECT_EQ(mensagens(),
              (QStringList{
                  QStringLiteral(
                      "Confirmação: ATENÇÃO!!! Ao executar esta função, produtos serão excluidos "
                      "da grade de fornecedor, permanecendo apenas 1 produto por fornecedor e por "
                      "código do fornecedor. Deseja realmente continuar?"),
                  QStringLiteral("Atenção: Operação executada com sucesso!!!")}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT FORNECEDOR, CODIGO_BARRA, PRODUTO, SEQ FROM "
                                    "CAD_IT_PRODUTO_GRADE_FORNECEDOR ORDER BY 1, 2")),
              (QStringList{QStringLiteral("5|X|11|1"), QStringLiteral("6|Y|20|1"),
                           QStringLiteral("6|Z|12|2")}));
}

// "Não" to each entry's question: nothing else is shown and nothing changes.
TEST_F(SuporteGeraCodigoBarraTest, NaoNaPerguntaNadaMuda) {
    pessoa(5, "FORNECEDOR 5");
    // One product gives several entries work to do: it goes to the scale, has a reference and
    // lacks a barcode. Without such data an unchanged database would prove nothing.
    produto(1, "EXPORTA_PRODUTO_BALANCA, REFERENCIA", "'2', 'REF'");
    executa(
        "INSERT INTO CAD_IT_PRODUTO_GRADE_FORNECEDOR (EMPRESA, PRODUTO, SEQ, FORNECEDOR, "
        "CODIGO_BARRA) VALUES "
        "(1, 1, 1, 5, 'X')");
    // Repeats supplier and code of the row above under another SEQ, which is what the duplicate
    // removal would act on if the answer were yes.
    executa(
        "INSERT INTO CAD_IT_PRODUTO_GRADE_FORNECEDOR (EMPRESA, PRODUTO, SEQ, FORNECEDOR, "
        "CODIGO_BARRA) VALUES "
        "(1, 1, 2, 5, 'X')");
    // Handed over as a function, not a value, so that the tables can be read afresh at each call.
    // It joins the barcodes with the supplier grid, the two tables these entries write to.
    const auto retrato = [this] {
        return codigos() + linhas(QStringLiteral("SELECT * FROM CAD_IT_PRODUTO_GRADE_FORNECEDOR"));
    };
    confereNaoNadaMuda({kBalanca, kXml, kGrade, kReferencia, kInterno, kGradeDuplicada}, retrato);
}

}  // namespace suporte_gera_codigo_barra
}  // namespace zx::test
