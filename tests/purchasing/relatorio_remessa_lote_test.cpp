// The industrialisation and batch reports read back from their PDFs: purchase invoices and the
// company's sales invoices that cite them by key, and the purchase lines those sent back.

#include "app/registro_telas.h"
#include "purchasing/relatorio_compra_fixture.h"
#include "support/scripted_messages.h"

#include <QDialog>
#include <QRegularExpression>

namespace zx::test {
namespace remessa_lote_teste {

const QString kRemessa = QStringLiteral("frmrel_nota_fiscal_compra_remessa_industrializacao");
const QString kLote = QStringLiteral("frmrel_nota_fiscal_compra_lote");
const QString kSemDados = QStringLiteral(
    "Informação: Não existem dados a serem exibidos no relatório. Verifique a sua seleção...");

// Invoices 10 to 14 are for the industrialisation report and have no batches. Invoices 20 to 23
// are for the batch report and have the nature 1.102.01, which keeps them out of the other one.
class RelatorioRemessaLoteTest : public RelatorioCompraTest {
protected:
    void SetUp() override {
        RelatorioCompraTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        executa(
            "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO, INATIVO, "
            "TIPO_CONTROLE_ESTOQUE, "
            "MOVIMENTA_ESTOQUE, GERA_FATURAMENTO_OPERACIONAL) VALUES "
            "(1, '1.901.01', 'ENTRADA PARA INDUSTRIALIZACAO', 'Entrada', '1', 'Entrada', '1', "
            "'2')");
        // Received for industrialisation.
        nota(10, "Lançada", "1.901.01", "Compra", "'CHAVE10'", 500);
        item(10, 1, 31, 4, "NULL");
        item(10, 2, 32, 6, "NULL");
        // Cited by sales invoices 501 and 502, so a total taken over the joined rows would count
        // it twice. Its 3 units and 300 must enter the total once.
        nota(11, "Lançada", "1.901.01", "Compra", "'CHAVE11'", 300);
        item(11, 1, 31, 3, "NULL");
        // There is no key here and none in the citation of sales invoice 503. In SQL, NULL does
        // not equal NULL, so the two must not be paired.
        nota(12, "Lançada", "1.901.01", "Compra", "NULL", 50);
        item(12, 1, 31, 1, "NULL");
        // Cited by 501 like invoice 11, but of another nature, so it must stay out of the report
        // along with its 999.
        nota(13, "Lançada", "1.102.01", "Compra", "'CHAVE13'", 999);
        item(13, 1, 31, 9, "NULL");
        nota(14, "Pendente", "1.901.01", "Compra", "'CHAVE14'", 70);
        item(14, 1, 31, 2, "NULL");
        venda(501, 2, 120.5);
        referencia(501, 1, "'CHAVE11'");
        referencia(501, 2, "'CHAVE13'");
        venda(502, 1, 60);
        referencia(502, 1, "'CHAVE11'");
        venda(503, 5, 10);
        referencia(503, 1, "NULL");

        // Bought, then partly sent back; two lines of the same product one after the other.
        nota(20, "Lançada", "1.102.01", "Compra", "'CHAVE20'", 0);
        item(20, 1, 31, 10, "'L-01'");
        item(20, 2, 31, 4, "'L-02'");
        item(20, 3, 32, 7, "'L-01'");
        // Its line is returned by an invoice that cites it, so the type alone keeps this one out,
        // whereas invoice 22, of type Serviço, is listed.
        nota(21, "Lançada", "1.102.01", "Conhecimento de Frete", "'CHAVE21'", 0);
        item(21, 1, 31, 5, "'L-01'");
        nota(22, "Lançada", "1.102.01", "Serviço", "'CHAVE22'", 0);
        item(22, 1, 32, 8, "'L-01'");
        nota(23, "Lançada", "1.102.01", "Compra", "'CHAVE23'", 0);
        item(23, 1, 31, 3, "'L-01'");
        venda(505, 0, 0);
        referencia(505, 1, "'CHAVE20'");
        referencia(505, 2, "'CHAVE21'");
        itemVenda(505, 1, 31, 6, 20, 1);
        itemVenda(505, 2, 31, 3, 20, 2);
        itemVenda(505, 3, 31, 5, 21, 1);
        venda(506, 0, 0);
        referencia(506, 1, "'CHAVE20'");
        referencia(506, 2, "'CHAVE22'");
        itemVenda(506, 1, 31, 7, 20, 1);
        itemVenda(506, 2, 32, 2, 22, 1);
        itemVenda(506, 3, 31, 1, 23, 1);  // imported from an invoice it does not cite
    }
    void nota(int numero, const char* status, const char* natureza, const char* tipo,
              const char* chave, double total) {
        // The invoice number is the internal one plus 2000, so invoice 10 prints as both 10 and
        // 2010 and a pattern can tell the two apart. Issue and receipt are a day apart, which does
        // the same for the dates. The key is pasted as SQL and brings its own quotes, so NULL can
        // be passed.
        executa(
            "INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, NUMERO_NOTA_FISCAL, "
            "SERIE_NOTA_FISCAL, STATUS, "
            "TIPO_NOTA_FISCAL, FORNECEDOR, NATUREZA_OPERACAO, MODELO_DOCUMENTO_FISCAL, EMISSAO, "
            "RECEBIMENTO, "
            "IDENTIFICACAO_ARQUIVO_XML, TOTAL_NOTA) VALUES (1, " +
            std::to_string(numero) + ", " + std::to_string(2000 + numero) + ", '1', '" + status +
            "', '" + tipo + "', 20, '" + natureza + "', '55', '2026-04-01', '2026-04-02', " +
            chave + ", " + std::to_string(total) + ")");
    }
    void item(int numero, int seq, int produto, double quantidade, const char* lote) {
        // The unit value is 1, so TOTAL equals the quantity. The batch brings its own quotes, as
        // the key does above. The line's nature is 1.102.01 under each invoice, so the
        // industrialisation report goes by the invoice's nature.
        executa(
            "INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, SEQ, PRODUTO, "
            "DESCRICAO_PRODUTO, UNIDADE_PRODUTO, "
            "NATUREZA_OPERACAO, QUANTIDADE, VALOR, TOTAL, STATUS, LOTE) VALUES (1, " +
            std::to_string(numero) + ", " + std::to_string(seq) + ", " + std::to_string(produto) +
            ", 'ITEM', 'UN', '1.102.01', " + std::to_string(quantidade) + ", 1, " +
            std::to_string(quantidade) + ", 'Pendente', " + lote + ")");
    }
    void venda(int numero, double quantidade, double total) {
        executa(
            "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, "
            "COMUNICADO_ENVIO_NFE_POR_EMAIL, "
            "CLIENTE, EMISSAO, QUANTIDADE, TOTAL_NOTA, NATUREZA_OPERACAO_01, STATUS) VALUES (1, "
            "1, " +
            std::to_string(numero) + ", 'NF', '1', 22, '2026-05-01', " +
            std::to_string(quantidade) + ", " + std::to_string(total) +
            ", '5.902.01', 'NFE Autorizada')");
    }
    void referencia(int venda, int seq, const char* chave) {
        executa(
            "INSERT INTO MOV_IT_NOTA_VENDA_REFERENCIADA (EMPRESA, SERIE, NUMERO, SEQ, "
            "IDENTIFICACAO_ARQUIVO_XML) "
            "VALUES (1, 1, " +
            std::to_string(venda) + ", " + std::to_string(seq) + ", " + chave + ")");
    }
    // The last two arguments name the purchase line being sent back, by internal number: 20 and 1,
    // not 2020. The return counts when the same sales invoice also cites that purchase's key, so a
    // row here needs its partner from referencia.
    void itemVenda(int venda, int seq, int produto, double quantidade, int compra, int seq_compra) {
        executa(
            "INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, "
            "QUANTIDADE, "
            "NUMERO_PEDIDO_IMPORTADO, SEQ_PEDIDO_IMPORTADO) VALUES (1, 1, " +
            std::to_string(venda) + ", " + std::to_string(seq) + ", " + std::to_string(produto) +
            ", " + std::to_string(quantidade) + ", " + std::to_string(compra) + ", " +
            std::to_string(seq_compra) + ")");
    }
};

bool contem(const QString& t, const QString& padrao) {
    return t.contains(QRegularExpression(padrao));
}

// Both lists hold regular expressions, which confere tries against the whole text of the PDF.
struct Caso {
    const char* nome;
    std::function<void(Driver&)> marca;
    QStringList presentes;
    QStringList ausentes;
};

void confere(const QString& t, const Caso& c) {
    for (const QString& p : c.presentes) {
        EXPECT_TRUE(contem(t, p)) << p.toStdString() << "\n" << t.toStdString();
    }
    for (const QString& a : c.ausentes) {
        EXPECT_FALSE(contem(t, a)) << a.toStdString();
    }
}

// Takes the sales invoice's number, quantity and total, in this order. The total has three
// decimals here, as in 120,500, unlike the 300,00 on the purchase line.
const QString kLinhaVenda =
    QStringLiteral("1\\s+%1\\s+01/05/2026\\s+5\\.902\\.01\\s+22\\s+CLIENTE APENAS\\s+%2\\s+%3");

TEST_F(RelatorioRemessaLoteTest,
       IndustrialisationListsEachCitingSalesInvoiceAndTotalsEachPurchaseOnce) {
    // The launched invoices give 10 + 3 + 1 = 14 units and 500 + 300 + 50 = 850, and the pending
    // one adds 2 and 70 for 16 and 920. Between the total of invoice 10 and the next invoice the
    // pattern allows no digit, which proves that its sales line is empty.
    const Caso casos[] = {
        {"launched",
         {},
         {// Cited by none: its line and one empty sales line.
          QStringLiteral("\\b10\\s+01/04/2026\\s+02/04/2026\\s+2010\\s+1\\s+20\\s+DISTRIBUIDORA "
                         "NORTE\\s+10,000\\s+500,00"
                         "[^0-9]*\\b11\\s+01/04/2026"),
          QStringLiteral("2011\\s+1\\s+20\\s+DISTRIBUIDORA NORTE\\s+3,000\\s+300,00\\s*\\n\\s*") +
              kLinhaVenda.arg(QStringLiteral("501"), QStringLiteral("2,000"),
                              QStringLiteral("120,500")) +
              QStringLiteral("\\s*\\n\\s*") +
              kLinhaVenda.arg(QStringLiteral("502"), QStringLiteral("1,000"),
                              QStringLiteral("60,000")),
          // Without a key it matches nothing, not even a citation without one.
          QStringLiteral(
              "2012\\s+1\\s+20\\s+DISTRIBUIDORA NORTE\\s+1,000\\s+50,00[^0-9]*\\b4 Notas Fiscais"),
          QStringLiteral("\\b4 Notas Fiscais\\s+T\\.O\\.T\\.A\\.L\\.\\s+G\\.E\\.R\\.A\\.L\\. "
                         "==>\\s+14,000\\s+850,00"),
          QStringLiteral("Notas Fiscais ==>\\s+\\( X \\) Lançadas\\s+\\(\\s+\\) Pendentes")},
         {QStringLiteral("\\b2013\\b"), QStringLiteral("\\b503\\b"), QStringLiteral("\\b2014\\b"),
          QStringLiteral("\\b2020\\b")}},
        {"both statuses",
         [](Driver& d) { d.clica(QStringLiteral("cbnotas_pendentes")); },
         {QStringLiteral("2014\\s+1\\s+20\\s+DISTRIBUIDORA NORTE\\s+2,000\\s+70,00"),
          QStringLiteral("\\b5 Notas Fiscais\\s+T\\.O\\.T\\.A\\.L\\.\\s+G\\.E\\.R\\.A\\.L\\. "
                         "==>\\s+16,000\\s+920,00"),
          QStringLiteral("\\( X \\) Lançadas\\s+\\( X \\) Pendentes")},
         {QStringLiteral("\\b2013\\b")}},
        {"pending only",
         [](Driver& d) {
             // The window opens with the launched box ticked, so the first click clears it and the
             // second ticks the pending one.
             d.clica(QStringLiteral("cbnotas_lancadas"));
             d.clica(QStringLiteral("cbnotas_pendentes"));
         },
         {QStringLiteral("\\b1 Notas Fiscais\\s+T\\.O\\.T\\.A\\.L\\.\\s+G\\.E\\.R\\.A\\.L\\. "
                         "==>\\s+2,000\\s+70,00"),
          QStringLiteral("\\(\\s+\\) Lançadas\\s+\\( X \\) Pendentes")},
         {QStringLiteral("\\b2010\\b"), QStringLiteral("\\b2011\\b")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString t = imprime(kRemessa, c.marca);
        EXPECT_EQ(mensagens(), QStringList());
        EXPECT_TRUE(t.contains(
            QStringLiteral("Relatório das Notas Fiscais de Remessa para Industrialização")));
        confere(t, c);
    }
    // Another nature never appears, whatever the filters.
    executa("DELETE FROM MOV_IT_NOTA_FISCAL_COMPRA WHERE NUMERO <> 13");
    executa("DELETE FROM MOV_NOTA_FISCAL_COMPRA WHERE NUMERO <> 13");
    // Invoice 13 is the one left. Clearing the launched box leaves no status box ticked, and there
    // is still nothing to print.
    EXPECT_EQ(imprime(kRemessa, [](Driver& d) { d.clica(QStringLiteral("cbnotas_lancadas")); }),
              QString());
    EXPECT_EQ(mensagens(), QStringList{kSemDados});
}

// Matches a closing line: label, received, returned and left. What is left is received minus
// returned and may be negative, as in 10,000, 13,000 and -3,000.
QString fecho(const char* rotulo, const char* recebido, const char* devolvido, const char* resta) {
    return QStringLiteral("%1\\s+%2\\s+%3\\s+%4")
        .arg(QString::fromLatin1(rotulo), QString::fromLatin1(recebido),
             QString::fromLatin1(devolvido), QString::fromLatin1(resta));
}

std::function<void(Driver&)> lote(const char* texto) {
    return [texto](Driver& d) {
        // The field is hidden until the box is ticked, so the tick comes first. Unlike the code
        // filters, nothing moves the focus out of the field before Filtrar is clicked.
        d.clica(QStringLiteral("cbfiltrar_lote"));
        d.digita(QStringLiteral("edtlote"), QString::fromUtf8(texto));
    };
}

TEST_F(RelatorioRemessaLoteTest, BatchesShowEachPurchaseLineWithItsReturnsAndWhatIsLeft) {
    const Caso casos[] = {
        {"every batch",
         {},
         {// Two returns under one line: received once, returned added, left to return negative.
          QStringLiteral(
              "\\b20\\s+01/04/2026\\s+02/04/2026\\s+1\\s+2020\\s+20\\s+DISTRIBUIDORA "
              "NORTE\\s*\\n\\s*"
              "31\\s+PARAFUSO\\s+10,000\\s*\\n\\s*Serie:\\s+1\\s+Número:\\s+505\\s+6,000\\s*\\n\\s*"
              "Serie:\\s+1\\s+Número:\\s+506\\s+7,000\\s*\\n\\s*") +
              fecho("TOTAL PRODUTO =>", "10,000", "13,000", "-3,000") +
              // The next line of the same product is a group of its own.
              QStringLiteral("\\s*\\n\\s*31\\s+PARAFUSO\\s+4,000\\s*\\n\\s*Serie:\\s+1\\s+Número:"
                             "\\s+505\\s+3,000\\s*\\n\\s*") +
              fecho("TOTAL PRODUTO =>", "4,000", "3,000", "1,000") + QStringLiteral("\\s*\\n\\s*") +
              fecho("TOTAL NOTA =>", "14,000", "16,000", "-2,000"),
          fecho("TOTAL NOTA =>", "8,000", "2,000", "6,000"),
          QStringLiteral("\\b2 Notas Fiscais\\s+") +
              fecho("TOTAL GERAL =>", "22,000", "18,000", "4,000")},
         // Never returned, another kind, or imported from an invoice not cited.
         {QStringLiteral("\\b2021\\b"), QStringLiteral("\\b2023\\b"),
          QStringLiteral("ARRUELA\\s+7,000")}},
        {"one batch typed in lower case",
         lote("l-02"),
         {QStringLiteral("Lote ==>\\s+L-02"), QStringLiteral("31\\s+PARAFUSO\\s+4,000"),
          QStringLiteral("\\b1 Notas Fiscais\\s+") +
              fecho("TOTAL GERAL =>", "4,000", "3,000", "1,000")},
         {QStringLiteral("10,000")}},
        {"alphabetical",
         [](Driver& d) { d.clica(QStringLiteral("cbordem_alfabetica")); },
         {QStringLiteral("\\b2 Notas Fiscais\\s+") +
          fecho("TOTAL GERAL =>", "22,000", "18,000", "4,000")},
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString t = imprime(kLote, c.marca);
        EXPECT_EQ(mensagens(), QStringList());
        // Compared as plain text, since the parentheses in the title would form a group in a
        // regular expression.
        EXPECT_TRUE(t.contains(QStringLiteral("Relatório das Notas Fiscais de Compra (Lotes)")));
        confere(t, c);
    }
}

TEST_F(RelatorioRemessaLoteTest, TheBatchFieldShowsWhileTickedAndLimparEmptiesIt) {
    std::unique_ptr<QDialog> j = criaTela(kLote);
    // The driver below needs the window, so the test has to stop here without it.
    ASSERT_TRUE(j);
    Driver d(j.get());
    EXPECT_FALSE(d.visivel(QStringLiteral("edtlote")));
    d.clica(QStringLiteral("cbfiltrar_lote"));
    EXPECT_TRUE(d.visivel(QStringLiteral("edtlote")));
    EXPECT_EQ(d.focado(), QStringLiteral("edtlote"));
    d.digita(QStringLiteral("edtlote"), QStringLiteral("ab-1"));
    // The field turns letters into capitals, which is how the batch typed in lower case above is
    // found.
    EXPECT_EQ(d.texto(QStringLiteral("edtlote")), QStringLiteral("AB-1"));
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_EQ(d.texto(QStringLiteral("cbfiltrar_lote")), QStringLiteral("1"));  // unticked
    EXPECT_FALSE(d.visivel(QStringLiteral("edtlote")));
    // The text is emptied and not just hidden, so an old batch does not come back with the next
    // tick.
    EXPECT_EQ(d.texto(QStringLiteral("edtlote")), QString());
    EXPECT_EQ(d.texto(QStringLiteral("cbordem_numerica")), QStringLiteral("2"));  // ticked
    EXPECT_EQ(d.focado(), QStringLiteral("cbfiltrar_emissao"));
}

TEST_F(RelatorioRemessaLoteTest, ABatchIsComparedExactlyAndAQuoteFindsNothing) {
    struct Recusa {
        const char* lote;
        QString mensagem;
    };
    // The empty text is stopped by the filter check with its own message, while the others end in
    // a search that finds no rows. L-0 begins both L-01 and L-02 but equals neither, and a quote
    // counts as part of the batch looked for.
    const Recusa casos[] = {
        {"", QStringLiteral("Atenção: Lote não Informado. Preencha o Campo para Continuar...")},
        {"L-0", kSemDados},
        {"L'01", kSemDados},
        {"L-01' OR '1' = '1", kSemDados},
    };
    for (const Recusa& c : casos) {
        SCOPED_TRACE(c.lote);
        EXPECT_EQ(imprime(kLote, lote(c.lote)), QString());
        EXPECT_EQ(mensagens(), QStringList{c.mensagem});
    }
}

}  // namespace remessa_lote_teste
}  // namespace zx::test
