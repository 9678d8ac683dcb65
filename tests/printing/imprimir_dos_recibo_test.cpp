// The four receipts in text mode, printed by the text-printing form's buttons and by the receipt
// window's "Imprimir" on the template database: the template each one takes, every value in its
// place, the settlements of the receipt's date, and the receipts and dates that print nothing.
// The output is read back byte for byte.
#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "finance/receivables/fixture_receber.h"
#include "forms/aciona_impressao_dos.h"
#include "printing/campos_dos_teste.h"
#include "printing/modelo_dos_teste.h"
#include "printing/telas_impressao.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QDialog>

#include <memory>

namespace zx::test {
namespace recibo_dos_teste {

// The template's field lines and the expected value lines are built with this one width, so a
// position and its value stay comparable byte for byte. It has to hold the longest expected value,
// the 74 " *" pairs of receipt 8, which take 148 characters.
constexpr int kLargura = 150;

QStringList linhasCampos(int primeira, int ultima) {
    return linhasCamposDos(primeira, ultima, kLargura);
}
// `primeira` is the template position that the first value falls on. A receipt has 19 values, so
// its first copy starts at 1 and its second at 20.
QStringList linhasValores(int primeira, const QStringList& valores) {
    return linhasValoresDos(primeira, valores, kLargura);
}

// The title line: document, series, number, instalment, issue, due, value, reference, paid
// (with thousands and two decimals) and the balance as the form gives it.
const QString kLinhaTitulo = QStringLiteral(
    "___ __ ______ ___ __/__/____ __/__/____ _______ __________ _,___.__ __________");
// Stands above the repeated title line in the template, so it is expected in the output even on a
// day without settlements.
const QString kMarcaTitulos = QStringLiteral("TÍTULOS PAGOS NO DIA");

// Receipt 7: 1.234,56 from customer 12 on 5 March 2024. Receipt 8: 42,00 paid to supplier 20.
const QStringList kEmpresa = {QStringLiteral("COMERCIAL MODELO LTDA"),
                              QStringLiteral("RUA DIREITA N 120, CENTRO"),
                              QStringLiteral("87000-000 - MARINGÁ - PR"),
                              QStringLiteral("12.345.678/0001-95"),
                              QStringLiteral("123.456.789"),
                              QStringLiteral("(44)3222-1000 / (44)3222-1001")};
// Six company values and thirteen of the receipt make positions 1 to 19, in the template's order.
// The number is padded to six digits (7 gives 000007) and the value has no thousands separator,
// unlike the paid column of the title lines.
QStringList recibo7() {
    return kEmpresa +
           QStringList{
               QStringLiteral("contato@modelo.com.br"), QStringLiteral("000007"),
               QStringLiteral("1234,56"), QStringLiteral("MARIA DAS DORES"),
               // The words cut at 44 characters, the second line filled with " *".
               QStringLiteral("um mil, duzentos e trinta e quatro reais, e "),
               QStringLiteral("cinquenta e seis centavos.") + QStringLiteral(" *").repeated(48),
               QStringLiteral("PEDIDO 10"), QStringLiteral("SEM TROCO"),
               QStringLiteral("MARIA DAS DORES"), QStringLiteral("RUA DAS FLORES 10"),
               QStringLiteral("CAMPINAS"), QStringLiteral("111.444.777-35"),
               QStringLiteral("MARINGÁ, 5 de Março de 2024")};
}
// The value 42 prints without decimals. The empty string holds position 14, because the receipt is
// inserted without OBSERVACAO; leaving it out would shift the five values after it by one place.
QStringList recibo8() {
    return kEmpresa +
           QStringList{
               QStringLiteral("contato@modelo.com.br"), QStringLiteral("000008"),
               QStringLiteral("42"), QStringLiteral("COMERCIAL MODELO LTDA"),
               // Both lines filled with " *", the second all of it.
               QStringLiteral("  quarenta e dois reais.") + QStringLiteral(" *").repeated(21),
               QStringLiteral(" *").repeated(74), QStringLiteral("COMPRAS"), QString(),
               QStringLiteral("DISTRIBUIDORA NORTE"), QStringLiteral("AV DO PORTO 5"),
               QStringLiteral("CAMPINAS"), QStringLiteral("11.444.777/0001-61"),
               QStringLiteral("MARINGÁ, 5 de Março de 2024")};
}

// Seeds the company, a customer, a supplier and one receipt for each of the two, and holds the
// helpers the tests share. A test fills a PastaModelosDos with templates, hands the receipt over
// through globals, presses a button by name and compares the output file with recibo7() or
// recibo8(). The seeded rows and those two lists describe the same data, so a change to one needs
// the matching change in the other.
class ReciboDosTest : public ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        // A fatal failure or a skip in the base SetUp ends that function alone, so it is checked
        // here before statements run against a database that may not be there.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        printing::registra_telas_impressao();
        executa(
            "INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (10, 'CAMPINAS', 'SP', "
            "1058)");
        // Customer 12 comes from the base fixture, hence an UPDATE. City 10, inserted just above,
        // gives the CAMPINAS of position 17; the MARINGÁ of the date line is the company's own
        // city.
        executa(
            "UPDATE CAD_PESSOA SET CIDADE = 10, ENDERECO = 'RUA DAS FLORES 10', CNPJ_CPF = "
            "'111.444.777-35' "
            "WHERE CADASTRO = 12");
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR, ENDERECO, CIDADE, CNPJ_CPF) "
            "VALUES "
            "(20, 'DISTRIBUIDORA NORTE', '2', 'AV DO PORTO 5', 10, '11.444.777/0001-61')");
        // Several of these columns join in one position: address, number and district become "RUA
        // DIREITA N 120, CENTRO", and FONE_01 and FAX share the sixth. With both line counts at 0
        // the expected output ends with the template's last line, without blank lines to fill the
        // sheet.
        empresa(
            "NOME = 'COMERCIAL MODELO LTDA', ENDERECO = 'RUA DIREITA', NUMERO = '120', BAIRRO = "
            "'CENTRO', "
            "CEP = '87000-000', NOME_CIDADE = 'MARINGÁ', ESTADO = 'PR', CNPJ_CPF = "
            "'12.345.678/0001-95', "
            "INSCRICAO_ESTADUAL = '123.456.789', FONE_01 = '(44)3222-1000', FAX = '(44)3222-1001', "
            "EMAIL = 'contato@modelo.com.br', OPCAO_IMPRESSAO_RECIBO = '01 Via', "
            "QTDE_LINHAS_DOS_MEIA_FOLHA = 0, QTDE_LINHAS_DOS_FOLHA_INTEIRA = 0");
        // Both receipts refer to this row through INSTRUCAO_COBRANCA = 1; its description appears
        // in none of the expected positions.
        executa(
            "INSERT INTO CAD_INSTRUCAO_COBRANCA (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, 'PAGO "
            "EM DINHEIRO')");
        executa(
            "INSERT INTO MOV_RECIBO (EMPRESA, NUMERO, PESSOA, EMISSAO, VALOR, REFERENCIA, "
            "OBSERVACAO, TIPO, "
            "INSTRUCAO_COBRANCA) VALUES (1, 7, 12, DATE '2024-03-05', 1234.56, 'PEDIDO 10', 'SEM "
            "TROCO', "
            "'Receita', 1)");
        executa(
            "INSERT INTO MOV_RECIBO (EMPRESA, NUMERO, PESSOA, EMISSAO, VALOR, REFERENCIA, TIPO, "
            "INSTRUCAO_COBRANCA) "
            "VALUES (1, 8, 20, DATE '2024-03-05', 42, 'COMPRAS', 'Despesa', 1)");
        // Drops what the setting up may have queued, so that a test comparing the whole message
        // list starts from an empty one.
        mensagens();
    }
    // These hand-over values are globals and outlive the fixture; without the reset the next test
    // would inherit this one's receipt, person and date.
    void TearDown() override {
        data_documento.clear();
        codigo_retorno = 0;
        numero_documento = 0;
        ContasReceberTest::TearDown();
    }

    // The hand-over of the receipt window, then the button of the text-printing form.
    static void imprime(const char* botao, int numero, int pessoa, const QString& data) {
        // The three globals must be set before the button runs, since the call itself carries just
        // the button's name. The date travels as text, which lets a test hand over a day that does
        // not exist, such as 31/02/2024.
        numero_documento = numero;
        codigo_retorno = pessoa;
        data_documento = data;
        // True does not mean that something was printed: the cases with a missing receipt, date or
        // template pass through this line too.
        EXPECT_TRUE(aciona_impressao_dos(botao, nullptr));
    }
    // The four templates, each under its own heading.
    static void modelos(const PastaModelosDos& pasta) {
        // The line after "<repete>" is printed once per title, and the marker itself does not
        // reach the output. "FIM" shows that the text below the repeated line still prints, with
        // or without titles.
        const QStringList titulos = QStringList{kMarcaTitulos, QStringLiteral("<repete>"),
                                                kLinhaTitulo, QStringLiteral("FIM")};
        // The headings "A5" and "A4" differ so that the output itself tells which of the two
        // templates was taken; a wrong choice fails on the first line.
        pasta.modelo(QStringLiteral("recibo_cliente_sem_titulo_a5.txt"),
                     QStringList{QStringLiteral("RECIBO Nº A5")} + linhasCampos(1, 19));
        pasta.modelo(QStringLiteral("recibo_cliente_sem_titulo_a4.txt"),
                     QStringList{QStringLiteral("RECIBO Nº A4")} + linhasCampos(1, 38));
        pasta.modelo(QStringLiteral("recibo_fornecedor_sem_titulo.txt"),
                     QStringList{QStringLiteral("RECIBO FORNECEDOR")} + linhasCampos(1, 19));
        pasta.modelo(QStringLiteral("recibo_cliente_com_titulo.txt"),
                     QStringList{QStringLiteral("RECIBO CLIENTE")} + linhasCampos(1, 19) + titulos);
        pasta.modelo(
            QStringLiteral("recibo_fornecedor_com_titulo.txt"),
            QStringList{QStringLiteral("RECIBO FORNECEDOR")} + linhasCampos(1, 19) + titulos);
    }
    // The figures agree with each other: 2500 less the payment of 1000 leaves 1500, printed as
    // "1.000,00" and "1.500,00". The issue date is not set here; the expected lines have it 30
    // days before the due date, as in 09/02/2024 for 10/03/2024.
    void tituloPago(int numero, const QDate& vencimento, const QDate& pagamento_em) {
        TituloTeste t;
        t.numero = numero;
        t.valor = 2500;
        t.saldo = 1500;
        t.vencimento = vencimento;
        t.referencia = QStringLiteral("VENDA %1").arg(numero);
        titulo(t);
        pagamento(t, 1, pagamento_em, 1000);
    }
    // The supplier's counterpart of tituloPago(), written straight to the payables tables: 80 less
    // the 50 paid leaves 30. Series 1 and instalment 2 differ, so swapped columns would show.
    void contaPagaFornecedor(int numero, const char* vencimento, const char* pagamento_em) {
        executa(
            "INSERT INTO MOV_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, "
            "EMISSAO, "
            "VENCIMENTO, VALOR, SALDO, REFERENCIA) VALUES (1, 'NF', 20, " +
            std::to_string(numero) + ", '1', 2, DATE '2024-02-01', DATE '" + vencimento +
            "', 80, 30, 'COMPRA " + std::to_string(numero) + "')");
        executa(
            "INSERT INTO MOV_IT_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, "
            "PARCELA, SEQ, "
            "DATA_PAGAMENTO, VALOR_PAGO, CONTA, FORMA_PAGAMENTO) VALUES (1, 'NF', 20, " +
            std::to_string(numero) + ", '1', 2, 1, DATE '" + pagamento_em + "', 50, 1, 1)");
    }
};

// The customer's receipt alone takes the half-sheet template only for "01 Via"; any other
// option, empty included, the two-copy sheet whose positions 20 to 38 repeat 1 to 19. The
// supplier's receipt names the company as payer (10) and the supplier as signer (15).
TEST_F(ReciboDosTest, EachReceiptTakesItsTemplateWithEveryValueInPlace) {
    const struct {
        const char* nome;
        const char* opcao;
        const char* botao;
        int numero;
        int pessoa;
        const char* cabecalho;
        int vias;
    } kCasos[] = {
        {"one copy", "01 Via", "btnrecibo_cliente_sem_titulo", 7, 12, "RECIBO Nº A5", 1},
        {"no option", "", "btnrecibo_cliente_sem_titulo", 7, 12, "RECIBO Nº A4", 2},
        {"two copies", "02 Vias", "btnrecibo_cliente_sem_titulo", 7, 12, "RECIBO Nº A4", 2},
        {"supplier", "02 Vias", "btnrecibo_fornecedor_sem_titulo", 8, 20, "RECIBO FORNECEDOR", 1},
    };
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.nome);
        // Replaces the "01 Via" of SetUp for this case. The supplier runs under "02 Vias" and
        // still expects one copy, so the option must not touch that receipt.
        empresa(std::string("OPCAO_IMPRESSAO_RECIBO = '") + c.opcao + "'");
        // A new folder for each case keeps the output of one from being read as the output of the
        // next.
        PastaModelosDos pasta;
        modelos(pasta);
        imprime(c.botao, c.numero, c.pessoa, QStringLiteral("05/03/2024"));
        const QStringList valores = c.numero == 7 ? recibo7() : recibo8();
        QStringList esperado{QString::fromUtf8(c.cabecalho)};
        // With v = 0 the copy starts at position 1, with v = 1 at 1 + 19 = 20, both with the same
        // 19 values.
        for (int v = 0; v < c.vias; ++v) {
            esperado += linhasValores(1 + 19 * v, valores);
        }
        confereSaidaDos(pasta, esperado);
        EXPECT_EQ(mensagens(), QStringList());
        // No viewer is expected for the default destination; the receipt window's test uses a
        // ".TXT" one, where it opens once.
        EXPECT_EQ(pasta.abertos, QStringList());
    }
}

// "Com título": the person's settlements of the receipt's date, one line each, the one due
// first first; another day's settlement or none that day leaves the heading alone.
TEST_F(ReciboDosTest, WithTitlesListsTheDaysSettlementsEarliestDueFirst) {
    // Title 101 is inserted first and has the lower number but is due later than 102, so neither
    // insertion order nor number order gives the expected list. Title 103 is due before both but
    // was paid on the 4th, so it must stay out.
    tituloPago(101, QDate(2024, 3, 20), QDate(2024, 3, 5));
    tituloPago(102, QDate(2024, 3, 10), QDate(2024, 3, 5));
    tituloPago(103, QDate(2024, 3, 1), QDate(2024, 3, 4));
    contaPagaFornecedor(301, "2024-03-15", "2024-03-05");
    contaPagaFornecedor(302, "2024-03-15", "2024-03-06");
    // The value prints as a bare 2500, while paid and balance have two decimals and sit at the
    // right of their columns: the 50,00 of linha301 ends where 1.000,00 ends here.
    const QString linha102 = QStringLiteral(
        "NF  1  102    1   09/02/2024 10/03/2024 2500    VENDA 102  1.000,00   1.500,00");
    const QString linha101 = QStringLiteral(
        "NF  1  101    1   19/02/2024 20/03/2024 2500    VENDA 101  1.000,00   1.500,00");
    const QString linha301 = QStringLiteral(
        "NF  1  301    2   01/02/2024 15/03/2024 80      COMPRA 301    50,00      30,00");
    // The date handed over picks the settlements but not the date printed on the receipt: under
    // 06/03/2024 the expected text still reads "5 de Março de 2024". The supplier's empty case
    // uses the 7th, because account 302 was settled on the 6th.
    const struct {
        const char* nome;
        const char* botao;
        int numero;
        int pessoa;
        const char* data;
        QStringList titulos;
    } kCasos[] = {
        {"customer, two that day",
         "btnrecibo_cliente_com_titulo",
         7,
         12,
         "05/03/2024",
         {linha102, linha101}},
        {"customer, none that day", "btnrecibo_cliente_com_titulo", 7, 12, "06/03/2024", {}},
        {"supplier, one that day",
         "btnrecibo_fornecedor_com_titulo",
         8,
         20,
         "05/03/2024",
         {linha301}},
        {"supplier, none that day", "btnrecibo_fornecedor_com_titulo", 8, 20, "07/03/2024", {}},
    };
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.nome);
        PastaModelosDos pasta;
        modelos(pasta);
        imprime(c.botao, c.numero, c.pessoa, QString::fromLatin1(c.data));
        const QString cabecalho =
            c.numero == 7 ? QStringLiteral("RECIBO CLIENTE") : QStringLiteral("RECIBO FORNECEDOR");
        // With no titles the heading is followed at once by "FIM"; no blank title line may remain
        // between them.
        const QStringList esperado =
            QStringList{cabecalho} + linhasValores(1, c.numero == 7 ? recibo7() : recibo8()) +
            QStringList{kMarcaTitulos} + c.titulos + QStringList{QStringLiteral("FIM")};
        confereSaidaDos(pasta, esperado);
        EXPECT_EQ(mensagens(), QStringList());
    }
}

// A receipt that is not there, a date that is none, or a template the folder lacks: the
// message and nothing printed.
TEST_F(ReciboDosTest, AMissingReceiptDateOrTemplatePrintsNothing) {
    // Each case breaks one thing: the missing receipts come with a valid date, the bad dates with
    // an existing receipt. The message therefore tells which check refused it. The date message
    // quotes the text as received, even when it is empty.
    const struct {
        const char* nome;
        const char* botao;
        int numero;
        const char* data;
        const char* mensagem;
    } kCasos[] = {
        {"no receipt", "btnrecibo_cliente_sem_titulo", 99, "05/03/2024",
         "Atenção: Nº do Recibo não Informado ou Inexistente. Verifique..."},
        {"no receipt, supplier", "btnrecibo_fornecedor_com_titulo", 0, "05/03/2024",
         "Atenção: Nº do Recibo não Informado ou Inexistente. Verifique..."},
        {"no such day", "btnrecibo_cliente_com_titulo", 7, "31/02/2024",
         "Atenção: Data do Recibo não Informada ou Inválida: \"31/02/2024\". Verifique..."},
        {"no date", "btnrecibo_fornecedor_com_titulo", 8, "",
         "Atenção: Data do Recibo não Informada ou Inválida: \"\". Verifique..."},
    };
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.nome);
        PastaModelosDos pasta;
        modelos(pasta);
        imprime(c.botao, c.numero, 12, QString::fromLatin1(c.data));
        EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_FALSE(pasta.existeSaida());
    }
    // The company's sheet asks for the two-copy template, which the folder lacks.
    empresa("OPCAO_IMPRESSAO_RECIBO = '02 Vias'");
    // modelos() is not called here, as it would also create the a4 template whose absence is being
    // tested.
    PastaModelosDos pasta;
    pasta.modelo(QStringLiteral("recibo_cliente_sem_titulo_a5.txt"), linhasCampos(1, 19));
    imprime("btnrecibo_cliente_sem_titulo", 7, 12, QStringLiteral("05/03/2024"));
    // The message carries the full path of the template that was looked for, after a carriage
    // return, so this also proves that the a4 name was chosen.
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                              "Atenção: O sistema não conseguiu localizar o arquivo de impressão "
                              "do documento\rArquivo.: ") +
                          pasta.caminhoModelo(QStringLiteral("recibo_cliente_sem_titulo_a4.txt"))});
    EXPECT_FALSE(pasta.existeSaida());
}

// From the receipt window: "Imprimir", the titles asked for and text mode ticked in the
// destination dialog; a ".TXT" destination is shown once in the text viewer.
TEST_F(ReciboDosTest, TheReceiptWindowPrintsInTextModeWhenTheDialogSaysSo) {
    tituloPago(102, QDate(2024, 3, 10), QDate(2024, 3, 5));
    // The extension is in capitals here, so recognising a text destination cannot depend on lower
    // case.
    PastaModelosDos pasta(QStringLiteral("recibo.TXT"));
    modelos(pasta);
    // This global names the receipt, so it is set before the window is created. The ones that
    // imprime() sets are left for the window to fill.
    numero_recibo = 7;
    std::unique_ptr<QDialog> janela = criaTela(QStringLiteral("frmmov_recibo"));
    ASSERT_TRUE(janela);
    Driver d(janela.get());
    // The scripts answer the dialogs in the order in which they open, first the print options and
    // then the destination, and the result lists the windows that appeared.
    const QStringList abertas = comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); },
                                           {[](Driver& o) {
                                                o.clica(QStringLiteral("rbrecibo_titulos"));
                                                o.clica(QStringLiteral("btnselecionar"));
                                            },
                                            [](Driver& destino) {
                                                destino.clica(QStringLiteral("cbdos"));
                                                destino.clica(QStringLiteral("btnok"));
                                            }});
    // The outer parentheses keep the commas of the braced list from being read as further macro
    // arguments.
    EXPECT_EQ(abertas, (QStringList{QStringLiteral("frmmov_recibo_opcao_impressao"),
                                    QStringLiteral("frmDestino")}));
    EXPECT_EQ(mensagens(), QStringList());
    const QStringList esperado =
        QStringList{QStringLiteral("RECIBO CLIENTE")} + linhasValores(1, recibo7()) +
        QStringList{
            kMarcaTitulos,
            QStringLiteral(
                "NF  1  102    1   09/02/2024 10/03/2024 2500    VENDA 102  1.000,00   1.500,00"),
            QStringLiteral("FIM")};
    confereSaidaDos(pasta, esperado);
    EXPECT_EQ(pasta.abertos, QStringList{pasta.saida()});
    janela->reject();
}

// The value list holds 20,000 values: 1,998 titles after the receipt's 19 fit, one more is
// refused with the list's message and nothing is printed.
TEST_F(ReciboDosTest, AReceiptWhoseTitlesPassTheValueListsEndPrintsNothing) {
    // One EXECUTE BLOCK inserts the whole range, both ends included, instead of two statements per
    // title. The titles differ in their number alone; due date, payment date and amounts are the
    // same.
    const auto titulos = [this](int primeiro, int ultimo) {
        executa("EXECUTE BLOCK AS DECLARE N INTEGER = " + std::to_string(primeiro) +
                "; BEGIN WHILE (N <= " + std::to_string(ultimo) +
                ") DO BEGIN "
                "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, "
                "NUMERO_DOCUMENTO, SERIE, "
                "PARCELA, EMISSAO, VENCIMENTO, VALOR, SALDO, SALDO_LIQUIDO, REFERENCIA, ENTRADA, "
                "A_VISTA) VALUES (1, "
                "'NF', 'NF', 12, :N, :N, '1', 1, DATE '2024-02-01', DATE '2024-03-10', 10, 0, 0, "
                "'LOTE', '1', '1'); "
                "INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, "
                "SERIE, PARCELA, SEQ, "
                "DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO, CONTA, "
                "FORMA_PAGAMENTO) VALUES (1, 'NF', "
                "'NF', 12, :N, '1', 1, 1, DATE '2024-03-05', 10, 0, 0, 1, 1); "
                "N = N + 1; END END");
    };
    // 2998 - 1001 + 1 = 1998 titles of 10 values take 19,980 places; with the receipt's 19 that
    // makes 19,999, one short of the limit. A further title would need 20,009.
    titulos(1001, 2998);
    {
        // The enclosing block destroys this folder before the second one is set up further down.
        PastaModelosDos pasta;
        modelos(pasta);
        imprime("btnrecibo_cliente_com_titulo", 7, 12, QStringLiteral("05/03/2024"));
        QStringList esperado = QStringList{QStringLiteral("RECIBO CLIENTE")} +
                               linhasValores(1, recibo7()) + QStringList{kMarcaTitulos};
        // The titles share one due date, so the expected order is by number. The numbers have four
        // digits throughout, which lets one text with fixed blanks serve for the lines.
        for (int n = 1001; n <= 2998; ++n) {
            esperado << QStringLiteral(
                            "NF  1  %1   1   01/02/2024 10/03/2024 10      LOTE          10,00     "
                            "  0,00")
                            .arg(n);
        }
        esperado << QStringLiteral("FIM");
        confereSaidaDos(pasta, esperado);
        EXPECT_EQ(mensagens(), QStringList());
    }
    titulos(2999, 2999);
    // A ".txt" destination would open the viewer if something had been written, which is what
    // gives the empty `abertos` below its meaning.
    PastaModelosDos pasta(QStringLiteral("recibo.txt"));
    modelos(pasta);
    imprime("btnrecibo_cliente_com_titulo", 7, 12, QStringLiteral("05/03/2024"));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: O Modelo de Impressão Excede o Limite de 20000 Campos. Verifique...")});
    EXPECT_FALSE(pasta.existeSaida());
    EXPECT_EQ(pasta.abertos, QStringList());
}

}  // namespace recibo_dos_teste
}  // namespace zx::test
