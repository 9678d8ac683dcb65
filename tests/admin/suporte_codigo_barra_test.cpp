// The barcode repairs of the support window run from its menu: the report of wrong check
// digits read back byte for byte, product codes saved as barcodes in coupon and invoice items
// replaced by the product's barcode, short numeric barcodes padded to 13 digits.

#include "admin/suporte_reparos_teste.h"
#include "common/hash_registros.h"
#include "common/uglobal.h"
#include "support/scripted_messages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <vector>

namespace zx::test {
namespace suporte_reparos {
// Beside the coupon repairs' tests: `acao` run with `datas` typed into the date prompts it
// opens, and the row hashes of the rows listed checked.
QStringList comDatas(const std::function<void()>& acao, const QStringList& datas);
// The test below passes the address of an element inside `escritos` as `quebrado`, so the vector
// must not grow between taking that address and the call.
void confereHashes(db::Connection& banco, const std::vector<RegistroHash>& escritos,
                   const RegistroHash* quebrado);
}  // namespace suporte_reparos

namespace suporte_codigo_barra {

// One row of CAD_IT_PRODUTO_CODIGO_BARRA. `codigo` is pasted between quotes into the SQL text, so
// a value holding a quote would break the statement.
struct CodigoBarra {
    int empresa;
    int produto;
    int seq;
    const char* codigo;
};

// Points the program directory at a temporary folder and keeps the global list of row hashes empty
// around each test. Tests insert their rows first, click the menu entry through `executaReparo`,
// then compare the messages and the rows or file left behind.
class SuporteCodigoBarraTest : public SuporteReparoTest {
protected:
    // The base runs first. A failed assertion here is fatal, so googletest skips the test body but
    // still calls `TearDown`.
    void SetUp() override {
        SuporteReparoTest::SetUp();
        registros_hash.clear();
        ASSERT_TRUE(programa_.isValid());
        diretorio_programa = programa_.path();
    }
    // The globals are reset before the base cleans up, in the reverse order of `SetUp`, so nothing
    // that runs later sees the path of a folder about to be removed.
    void TearDown() override {
        diretorio_programa.clear();
        registros_hash.clear();
        SuporteReparoTest::TearDown();
    }

    // The entry clicked, the question and messages answered in turn, the dates typed into
    // the prompts; the messages shown come back.
    QStringList executaReparo(const char* objeto, std::initializer_list<bool> respostas,
                              const QStringList& datas = {}) {
        // The click runs inside `comDatas`, because the date prompts open while the entry is still
        // executing. The lambda captures by reference, so it must not be kept beyond this call.
        suporte_reparos::comDatas([&] { executaEntrada(objeto, respostas); }, datas);
        return mensagens();
    }

    // Without a `referencia` the column gets an empty string, not NULL.
    void produto(int empresa, int cadastro, const char* referencia = "") {
        executa(
            QStringLiteral(
                "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, REFERENCIA, BAIXA_ESTOQUE_COMPOSICAO, "
                "ENTRADA_ESTOQUE_COMPOSICAO) VALUES (%1, %2, '%3', '1', '1')")
                .arg(empresa)
                .arg(cadastro)
                .arg(QLatin1String(referencia))
                .toStdString());
    }
    void codigos(const std::vector<CodigoBarra>& lista) {
        for (const CodigoBarra& c : lista) {
            executa(
                QStringLiteral(
                    "INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) "
                    "VALUES (%1, %2, %3, '%4')")
                    .arg(c.empresa)
                    .arg(c.produto)
                    .arg(c.seq)
                    .arg(QLatin1String(c.codigo))
                    .toStdString());
        }
    }

    // googletest builds a new fixture object for each test, so each one gets its own folder. It is
    // deleted with the object, after `TearDown` has cleared the global path.
    QTemporaryDir programa_;
};

// The lines arrive already formatted, with the product right-aligned to 15 columns under the
// heading, and `total` is passed in rather than counted from them. The literal is split after \xF3
// because a hex escape takes every hex digit that follows, and the "d" of "digo" is one.
QByteArray relatorio(const std::vector<const char*>& linhas_invalidas, int total) {
    const QByteArray traco(61, '-');
    const QByteArray igual(61, '=');
    QByteArray esperado = traco + "\r\n        PRODUTO  CODIGO DE BARRA\r\n" + traco + "\r\n";
    for (const char* l : linhas_invalidas) {
        esperado += QByteArray(l) + "\r\n";
    }
    // "Código" in WIN1252.
    return esperado + igual + "\r\nT.O.T.A.L. ==>  " + QByteArray::number(total) + " C\xF3" +
           "digo de Barra Inv\xE1lido\r\n" + igual + "\r\n";
}

// 7891234567895 is correct: its first twelve digits weighted 1 and 3 give 36 + 3 * 33 = 135, so
// the check digit is 5. The same digits ending in 0 are therefore reported. "1234" is not expected
// in the report but "ABC" is, and "XYZ" stays out because it belongs to company 2.
TEST_F(SuporteCodigoBarraTest, TheReportListsTheCompanysBarcodesWithAWrongCheckDigit) {
    for (int p : {77, 1234}) {
        produto(1, p);
    }
    produto(2, 5);
    codigos({{1, 1234, 1, "1234"},
             {1, 1234, 2, "7891234567895"},
             {1, 1234, 3, "7891234567890"},
             {1, 77, 1, "ABC"},
             {2, 5, 1, "XYZ"}});
    struct Caso {
        const char* antes;  // statement run first, empty for none
        std::vector<const char*> linhas;
        int total;
    };
    // The cases share one database and run in order, the second deleting what the first reported.
    // Product 77 comes before 1234 although its barcode is inserted later; as text, "1234" would
    // sort first.
    const Caso casos[] = {
        {"", {"             77  ABC", "           1234  7891234567890"}, 2},
        // A company without barcodes: the earlier report is replaced by an empty one.
        {"DELETE FROM CAD_IT_PRODUTO_CODIGO_BARRA WHERE EMPRESA = 1", {}, 0},
    };
    const QString arquivo =
        QDir(programa_.path()).filePath(QStringLiteral("RELATORIO_CODIGO_BARRA_INVALIDO.TXT"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.antes);
        // Tests the first character, not the pointer, so `antes` must be an empty string and never
        // null.
        if (*c.antes) {
            executa(c.antes);
        }
        EXPECT_EQ(
            executaReparo("N25VerificaCdigodeBarraInvlido1", {true, true}),
            (QStringList{
                QStringLiteral(
                    "Confirmação: Deseja Verificar a Quantidade de Código de Barra Inválido ?"),
                QStringLiteral(
                    "Atenção: Relatório dos Códigos de Barra Inválido Gerado com Sucesso..."
                    "\n\nDiretório ==>  ") +
                    QDir::toNativeSeparators(arquivo)}));
        // Opened without the Text flag so that the CRLF line ends reach the comparison
        // untranslated. The file closes at the end of each iteration, before the next run writes
        // the same path.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), relatorio(c.linhas, c.total));
    }
}

TEST_F(SuporteCodigoBarraTest, ProductCodesSavedAsBarcodesGetTheProductsBarcode) {
    // The series is stored before the window is opened, so whatever the window reads on opening
    // already finds it. The invoice below uses the same series. The messages read here are
    // discarded to keep them out of the later comparison.
    executa("UPDATE CAD_EMPRESA SET SERIE_NOTA_FISCAL_VENDA = '1' WHERE CADASTRO = 1");
    janela_ = abreTelaAdmin(QStringLiteral("frmsuporte"));
    mensagens();
    // Product 1234 has two valid barcodes and the one with SEQ 1 is expected. Product 55 has only
    // one with a wrong check digit, so its items are expected to end up with an empty barcode.
    // Company 2 has the same product code, to show that its items are left alone.
    produto(1, 1234, "REF1234");
    produto(1, 55);
    produto(2, 1234);
    codigos({{1, 1234, 1, "7891234567895"},
             {1, 1234, 2, "7896543210982"},
             {1, 55, 1, "7891234567890"},
             {2, 1234, 1, "7896543210982"}});
    std::vector<RegistroHash> escritos;
    // The key values must match those of the INSERT below, since they identify the row whose hash
    // is written and checked.
    const auto chaveCupom = [](int empresa, int seq) {
        return registro_hash(QStringLiteral("MOV_IT_CUPOM_FISCAL"),
                             {{QStringLiteral("EMPRESA"), QString::number(empresa)},
                              {QStringLiteral("CAIXA"), QStringLiteral("001")},
                              {QStringLiteral("ANO"), QStringLiteral("2024")},
                              {QStringLiteral("NUMERO"), QStringLiteral("1")},
                              {QStringLiteral("SEQ"), QString::number(seq)}});
    };
    // The issue date, 2024-03-05, lies inside the period typed later, 01032024 to 31032024.
    for (int empresa : {1, 2}) {
        executa(QStringLiteral(
                    "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, "
                    "NUMERO_SERIE_CRIPTOGRAFADO, "
                    "EMISSAO_CRIPTOGRAFADO, TIPO_DOCUMENTO_CRIPTOGRAFADO, TIPO_DOCUMENTO, STATUS, "
                    "EMISSAO) "
                    "VALUES (%1, '001', 2024, 1, 'X', 'X', 'X', 'RV', 'Faturado', '2024-03-05')")
                    .arg(empresa)
                    .toStdString());
    }
    // `codigo` is what the item holds before the repair and `novo` what it must hold afterwards.
    // 7890000000007 is neither the product's code, plain or padded, nor its reference, so it stays
    // even though the product has no such barcode.
    struct ItemCaso {
        int empresa;
        int produto;
        const char* codigo;
        const char* novo;
    };
    // Coupon items, in SEQ order per company.
    const ItemCaso itens_cupom[] = {
        {1, 1234, "0000000001234", "7891234567895"}, {1, 1234, "1234", "7891234567895"},
        {1, 1234, "REF1234", "7891234567895"},       {1, 55, "55", ""},
        {1, 1234, "7890000000007", "7890000000007"}, {2, 1234, "1234", "1234"},
    };
    // Indexed by the company number, with element 0 unused. A case for company 3 would write past
    // the end.
    int seq[3] = {0, 0, 0};
    for (const ItemCaso& c : itens_cupom) {
        const int s = ++seq[c.empresa];
        executa(QStringLiteral("INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ, "
                               "PRODUTO, QUANTIDADE, "
                               "VALOR, TOTAL, STATUS, CODIGO_BARRA) VALUES (%1, '001', 2024, 1, "
                               "%2, %3, 1, 10, 10, "
                               "'Faturado', '%4')")
                    .arg(c.empresa)
                    .arg(s)
                    .arg(c.produto)
                    .arg(QLatin1String(c.codigo))
                    .toStdString());
        // The order of insertion matters for the last check: the six coupon items take indexes 0
        // to 5, the invoice 6 and its items 7 onwards.
        escritos.push_back(chaveCupom(c.empresa, s));
    }
    // Invoice items: there a code padded to 13 is not taken for the product's.
    const ItemCaso itens_nota[] = {
        {1, 1234, "0000000001234", "0000000001234"},
        {1, 1234, "1234", "7891234567895"},
        {1, 1234, "REF1234", "7891234567895"},
        {1, 55, "55", ""},
    };
    executa(
        "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, "
        "COMUNICADO_ENVIO_NFE_POR_EMAIL, "
        "EMISSAO) VALUES (1, '1', 10, 'NF', '1', '2024-03-05')");
    escritos.push_back(registro_hash(QStringLiteral("MOV_NOTA_FISCAL_VENDA"),
                                     {{QStringLiteral("EMPRESA"), QStringLiteral("1")},
                                      {QStringLiteral("SERIE"), QStringLiteral("1")},
                                      {QStringLiteral("NUMERO"), QStringLiteral("10")}}));
    for (std::size_t i = 0; i < std::size(itens_nota); ++i) {
        executa(QStringLiteral("INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, "
                               "SEQ, PRODUTO, CODIGO_BARRA, "
                               "TOTAL) VALUES (1, '1', 10, %1, %2, '%3', 10)")
                    .arg(i + 1)
                    .arg(itens_nota[i].produto)
                    .arg(QLatin1String(itens_nota[i].codigo))
                    .toStdString());
        escritos.push_back(registro_hash(QStringLiteral("MOV_IT_NOTA_VENDA_PRODUTO"),
                                         {{QStringLiteral("EMPRESA"), QStringLiteral("1")},
                                          {QStringLiteral("SERIE"), QStringLiteral("1")},
                                          {QStringLiteral("NUMERO"), QStringLiteral("10")},
                                          {QStringLiteral("SEQ"), QString::number(i + 1)}}));
    }
    // `grava_hash_registros` is given only the connection, so the rows go through the global list.
    // It is emptied afterwards so that the repair starts without them.
    registros_hash = escritos;
    grava_hash_registros(banco());
    registros_hash.clear();
    // Must come after the hashes are written, or the altered value would be replaced. SEQ 2 is
    // also a row whose barcode the repair changes.
    executa("UPDATE MOV_IT_NOTA_VENDA_PRODUTO SET HASH_MD5 = 'ALTERADO POR FORA' WHERE SEQ = 2");

    EXPECT_EQ(
        executaReparo("N28AtualizaCdigodeBarranosRegistrosSalvoscomoCdigodoProduto1", {true, true},
                      {QStringLiteral("01032024"), QStringLiteral("31032024")}),
        (QStringList{
            QStringLiteral(
                "Confirmação: Deseja Realmente Atualizar os Código de Barra nos Registros "
                "Salvos com o Código do Produto ?"),
            QStringLiteral("Atenção: Atualização dos Códigos de Barra Concluído. Verifique...")}));
    QStringList esperados;
    // Counts again exactly as the insertion loop did, to rebuild each SEQ. The query's order
    // matches the table only because the cases of company 1 all come before that of company 2.
    int s2[3] = {0, 0, 0};
    for (const ItemCaso& c : itens_cupom) {
        esperados << QStringLiteral("%1|%2|%3")
                         .arg(c.empresa)
                         .arg(++s2[c.empresa])
                         .arg(QLatin1String(c.novo));
    }
    EXPECT_EQ(
        linhas(QStringLiteral(
            "SELECT EMPRESA, SEQ, CODIGO_BARRA FROM MOV_IT_CUPOM_FISCAL ORDER BY EMPRESA, SEQ")),
        esperados);
    esperados.clear();
    for (std::size_t i = 0; i < std::size(itens_nota); ++i) {
        esperados << QStringLiteral("%1|%2").arg(i + 1).arg(QLatin1String(itens_nota[i].novo));
    }
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT SEQ, CODIGO_BARRA FROM MOV_IT_NOTA_VENDA_PRODUTO ORDER BY SEQ")),
              esperados);
    // Written after the coupon's items and the invoice: the invoice's second item.
    suporte_reparos::confereHashes(banco(), escritos, &escritos.at(std::size(itens_cupom) + 2));
}

TEST_F(SuporteCodigoBarraTest, ShortNumericBarcodesArePaddedToThirteenDigits) {
    struct Caso {
        CodigoBarra linha;
        const char* novo;
    };
    // "12345" gains eight zeros, while 14 digits are not cut, an empty code is not turned into
    // zeros and letters prevent padding. Company 2 is padded too, unlike in the two repairs above.
    // Keep the cases sorted by company and SEQ, the order in which the rows are read back.
    const Caso casos[] = {
        {{1, 1, 1, "12345"}, "0000000012345"},
        {{1, 1, 2, "7891234567895"}, "7891234567895"},
        {{1, 1, 3, "12345678901234"}, "12345678901234"},
        {{1, 1, 4, ""}, ""},
        {{1, 1, 5, "ABC12"}, "ABC12"},
        {{2, 1, 1, "999"}, "0000000000999"},
    };
    produto(1, 1);
    produto(2, 1);
    QStringList esperados;
    for (const Caso& c : casos) {
        codigos({c.linha});
        esperados << QStringLiteral("%1|%2|%3")
                         .arg(c.linha.empresa)
                         .arg(c.linha.seq)
                         .arg(QLatin1String(c.novo));
    }
    EXPECT_EQ(
        executaReparo("N2811", {true, true}),
        (QStringList{
            QStringLiteral(
                "Confirmação: Deseja atualizar os códigos de barras com menos de 13 digitos?"),
            QStringLiteral("Atenção: Código de Barras atualizado com sucesso. Verifique.")}));
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT EMPRESA, SEQ, CODIGO_BARRA FROM CAD_IT_PRODUTO_CODIGO_BARRA "
                              "ORDER BY EMPRESA, SEQ")),
        esperados);
}

// One refused row must undo the whole run: product 1 would be accepted by the trigger, yet it is
// expected to keep "12345".
TEST_F(SuporteCodigoBarraTest, ARefusedPaddingLeavesEveryBarcodeAsItWasAndNamesTheRow) {
    produto(1, 1);
    produto(1, 2);
    codigos({{1, 1, 1, "12345"}, {1, 2, 1, "678"}});
    // The exception has to exist before the trigger that names it. The trigger fires on UPDATE
    // only, so it does not affect plain inserts.
    executa("CREATE EXCEPTION ZX_TESTE_CODIGO_BARRA 'codigo de barras recusado'");
    executa(
        "CREATE TRIGGER ZX_TESTE_RECUSA_CODIGO_BARRA FOR CAD_IT_PRODUTO_CODIGO_BARRA BEFORE UPDATE "
        "AS "
        "BEGIN IF (NEW.PRODUTO = 2) THEN EXCEPTION ZX_TESTE_CODIGO_BARRA; END");
    // The error box names the refused row; no final message.
    const QStringList m = executaReparo("N2811", {true, true});
    // Fatal, because `m[1]` is read next. The two messages are the question and the error, which
    // must show the code as stored, "678", not its padded form.
    ASSERT_EQ(m.size(), 2) << m.join(u'\n').toStdString();
    EXPECT_TRUE(m[1].contains(QStringLiteral("Produto 2, código de barras 678")))
        << m[1].toStdString();
    EXPECT_EQ(
        linhas(QStringLiteral(
            "SELECT PRODUTO, CODIGO_BARRA FROM CAD_IT_PRODUTO_CODIGO_BARRA ORDER BY PRODUTO")),
        (QStringList{QStringLiteral("1|12345"), QStringLiteral("2|678")}));
}

}  // namespace suporte_codigo_barra
}  // namespace zx::test
