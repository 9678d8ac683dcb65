// The credit-bureau letters on a real database: the four actions of the text-mode printing form
// run through the form as the other windows run it (and through the bureau listing window's
// "Imprimir" and the receivables window's menu), their text-mode documents read back from the
// destination file and their banded reports from the PDF by pdftotext.

#include "finance/receivables/fixture_receber.h"

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "finance/banking/telas_banco.h"
#include "finance/receivables/umov_contas_receber.h"
#include "forms/aciona_impressao_dos.h"
#include "forms/relatorio.h"
#include "platform/report/report_fixtures.h"
#include "printing/modelo_dos_teste.h"
#include "printing/telas_impressao.h"
#include "support/scripted_messages.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QListWidget>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace zx::test {
namespace {

// The names under which the form looks for the two templates. They must match exactly, or the form
// answers with its missing-file message.
const QString kEnviar = QStringLiteral("enviar_titulo_spc.txt");
const QString kRetirar = QStringLiteral("retirar_titulo_spc.txt");

// Pads with blanks up to the width and, through the last argument, cuts a longer text, so a value
// cannot shift the columns after it: campo("1", 2) gives "1" and one blank.
QString campo(const QString& texto, int largura) {
    return texto.leftJustified(largura, u' ', true);
}

// The registration template: the 20 customer values one a line, the title line after
// "<repete>", the closing values; 24 lines.
QStringList modeloEnvio() {
    // "#15" comes out as the control character 15 at the start of the output and ends no line of
    // its own.
    QStringList l{QStringLiteral("#15")};
    // The two-digit label lets linhasCom() find a line by its position: "03 " is the customer's
    // name.
    for (int i = 1; i <= 20; ++i) {
        l << QStringLiteral("%1 ").arg(i, 2, 10, QLatin1Char('0')) + QString(45, u'_');
    }
    // The tests cut columns out of these two lines by offset: in the T line the number starts at 2
    // and the sale total at 30, in the F line the total starts at 42. A change to a field's width
    // here moves those offsets.
    l << QStringLiteral("<repete>")
      << QStringLiteral(
             "T __________ __ __ __________ __________ __________ ____________________ __________ "
             "__________ __________")
      << QStringLiteral("F ____________________ __ __________ ____ __________ ") +
             QString(45, u'_');
    return l;
}

// The withdrawal template: 10 customer values, the title line, the six code marks and the
// closing values; 15 lines.
QStringList modeloRetirada() {
    QStringList l{QStringLiteral("#15")};
    for (int i = 1; i <= 10; ++i) {
        l << QStringLiteral("%1 ").arg(i, 2, 10, QLatin1Char('0')) + QString(60, u'_');
    }
    // Offsets are used here too: in the T line the number starts at 2 and the value at 63, in the
    // C line the six marks stand two apart from offset 2, and in the E line the date takes 30, the
    // value 10 and the company 30 characters, with a blank after each.
    l << QStringLiteral("<repete>")
      << QStringLiteral("T __________ __ __ __________ __________ __________ __________ __________")
      << QStringLiteral("C _ _ _ _ _ _")
      << QStringLiteral(
             "E ______________________________ __________ ______________________________ ") +
             QString(28, u'_');
    return l;
}

// The printed lines of one kind ("T ", "03 " ...) with their trailing blanks cut.
QStringList linhasCom(const QStringList& saida, const QString& inicio) {
    QStringList r;
    // Each line is taken by value, because it is changed below while `saida` is const.
    for (QString l : saida) {
        // The control character shares a line with the first value, so unless it is removed "01 "
        // is not found at the start.
        l.remove(QChar(15));
        if (l.startsWith(inicio)) {
            // Blanks are cut at the end alone, so offsets inside the line stay valid. A mark line
            // for code 13 becomes "C   X", without the four empty places after it.
            while (l.endsWith(u' ')) {
                l.chop(1);
            }
            r << l;
        }
    }
    return r;
}

// The order matters: entry i is code 12 + i and belongs to mark i of the template's C line. The
// tests hand these texts to the form in texto_retorno.
const QStringList kCodigos = {
    QStringLiteral("12 - Liquidou Justificando o Atraso"),
    QStringLiteral("13 - Liquidou sem Justificar o Atraso"),
    QStringLiteral("14 - Liquidou Através do Advogado ou em Juízo"),
    QStringLiteral("15 - Liquidou por Retirada de Mercadoria"),
    QStringLiteral("16 - Liquidou por Fiador ou Terceiros"),
    QStringLiteral("17 - Deixou em Dia o Atraso, Continua com Saldo a Pagar"),
};

// Seeds a complete customer, two customers of the same name and the company, and points both
// outputs at files: text mode goes through the folder in pasta_, the banded reports to a PDF in
// pdfs_. A test creates titles with tituloSpc(), hands over a title key or a period through
// globals, runs a button with aciona() or through a window, and reads the lines back with
// linhasCom(). Dialogs are answered by scripts given together with the action.
class ImprimirDosSpcTest : public ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        // A fatal failure or a skip in the base SetUp does not stop this one, so it has to be
        // checked before the database is used.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // The screens are registered before a test opens one by its name with criaTela().
        printing::registra_telas_impressao();
        registra_telas_banco();
        // The period tests print from these two listing windows, so the rights for both are
        // granted here.
        direitos(QStringLiteral("frmmov_emissao_enviar_titulo_spc"), true, true, false);
        direitos(QStringLiteral("frmmov_emissao_retirar_titulo_spc"), true, true, false);
        executa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (9101, 'CAMPINAS', 'SP')");
        // The values differ from one another, so two swapped positions in the letter would show.
        // The name is left as the base fixture gave it, and the dates stored as 1980-05-04 and
        // 1979-01-02 are expected as 04/05/1980 and 02/01/1979.
        executa(
            "UPDATE CAD_PESSOA SET CLI_LOCAL_NASCIMENTO = 'ITU', CLI_DATA_NASCIMENTO = "
            "'1980-05-04', "
            "CLI_ESTADO_CIVIL = 'CASADA', CLI_NOME_CONJUGE = 'JOSE DA SILVA', "
            "CLI_DATA_NASCIMENTO_CONJUGE = '1979-01-02', ENDERECO = 'RUA DAS FLORES', "
            "NUMERO_ENDERECO = '10', "
            "BAIRRO = 'CENTRO', CEP = '13000-000', CIDADE = 9101, EMAIL = 'maria@exemplo.com', "
            "FONE_01 = '1933334444', CLI_LOCAL_TRABALHO = 'LOJA X', CLI_PROFISSAO = 'VENDEDORA', "
            "CLI_NOME_PAI = 'PEDRO', CLI_NOME_MAE = 'ANA', CNPJ_CPF = '123.456.789-09', IE_RG = "
            "'12.345.678-9' "
            "WHERE CADASTRO = 12");
        // Customers 14 and 15 share the name ANA PAULA, so that grouping by name instead of by
        // code would merge their letters.
        for (const char* sql : {"INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, "
                                "CLI_BLOQUEAR_VENDA_DIAS_ATRASO, TRA_ENVIAR_COMUNICADO_NFE, "
                                "CLI_NAO_COBRAR_JUROS_MENSAL, NOME, TIPO_CLIENTE) "
                                "VALUES (14, '1', '1', '1', '1', 'ANA PAULA', '2')",
                                "INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, "
                                "CLI_BLOQUEAR_VENDA_DIAS_ATRASO, TRA_ENVIAR_COMUNICADO_NFE, "
                                "CLI_NAO_COBRAR_JUROS_MENSAL, NOME, TIPO_CLIENTE) "
                                "VALUES (15, '1', '1', '1', '1', 'ANA PAULA', '2')"}) {
            executa(sql);
        }
        // The half sheet of 30 lines decides how many blank lines follow a letter. NOME_CIDADE
        // gives the place in the date lines, which happens to be the customer's city as well.
        empresa(
            "NOME = 'LOJA MODELO LTDA', CODIGO_SPC = '4321', NOME_CIDADE = 'CAMPINAS', ESTADO = "
            "'SP', "
            "QTDE_LINHAS_DOS_MEIA_FOLHA = 30, QTDE_LINHAS_DOS_FOLHA_INTEIRA = 66");
        // Sends what goes to the printer to a PDF file instead, which pdf() later names and the
        // report tests read.
        forms::impressora_relatorios.outputFile = pdfs_.filePath(QStringLiteral("spc.pdf"));
        // Held by pointer, so a test can exchange the folder for one with another destination and
        // TearDown can release it at a chosen moment.
        pasta_ = std::make_unique<PastaModelosDos>();
        pasta_->modelo(kEnviar, modeloEnvio());
        pasta_->modelo(kRetirar, modeloRetirada());
        // Both globals steer what the form prints, so a value left by an earlier test would change
        // the result.
        imprime_valor_recebido_parcial = false;
        selecao_titulos_spc = {};
        mensagens();
    }
    // The folder is released before the base fixture is taken down, and the printer settings
    // return to their defaults, so a later test does not print into a directory that is gone.
    void TearDown() override {
        pasta_.reset();
        forms::impressora_relatorios = {};
        imprime_valor_recebido_parcial = false;
        ContasReceberTest::TearDown();
    }

    // A title of `cliente` at the bureau since 01/06/2024 (and out on `saida` when given).
    TituloTeste tituloSpc(int cliente, int numero, double valor, const char* documento = "NF",
                          const char* saida = nullptr, double saldo = -1) {
        TituloTeste t;
        t.cliente = cliente;
        t.numero = numero;
        t.valor = valor;
        // -1 stands for "no balance given" and becomes the full value in the UPDATE below. 0 is a
        // real balance, that of a settled title, and must not be treated as missing.
        t.saldo = saldo;
        t.documento = QString::fromLatin1(documento);
        // The till takes the same text as the document kind; the coupon in the sale-total test is
        // stored under till 'CF' to match.
        t.caixa = t.documento;
        titulo(t);
        // The bureau columns and the final balance are written after titulo() has made the row: a
        // value of 100 with no balance given stores 100, with 0 it stores 0. The row is found by
        // NUMERO alone, so within a test no two titles may share a number, whatever their customer
        // or document kind.
        executa(std::string("UPDATE MOV_CONTAS_RECEBER SET DATA_ENTRADA_SPC = '2024-06-01', "
                            "TITULO_IMPRESSO_ENTRADA_SPC = '1', TITULO_IMPRESSO_SAIDA_SPC = '1', "
                            "DATA_SAIDA_SPC = ") +
                (saida ? std::string("'") + saida + "'" : std::string("NULL")) +
                ", SALDO = " + std::to_string(saldo < 0 ? valor : saldo) +
                " WHERE NUMERO = " + std::to_string(numero));
        return t;
    }

    // The destination dialog's answers: text mode, the printer (the PDF here), or left.
    static void textoDos(Driver& d) {
        d.clica(QStringLiteral("cbdos"));
        d.clica(QStringLiteral("btnok"));
    }
    static void impressora(Driver& d) {
        d.clica(QStringLiteral("rbImpressora"));
        d.clica(QStringLiteral("btnok"));
    }

    // The form's button clicked as the other windows do; the windows it opened.
    QStringList aciona(const char* botao, std::vector<std::function<void(Driver&)>> roteiros) {
        // The button's result is checked inside the callback, because the returned value is the
        // list of windows that opened. An empty list of scripts suits a button that must open
        // none.
        return comJanelas([botao] { EXPECT_TRUE(aciona_impressao_dos(botao, nullptr)); },
                          std::move(roteiros));
    }

    // Reads the path from the printer settings, so it is valid between SetUp and TearDown only.
    QString pdf() const { return forms::impressora_relatorios.outputFile; }

    std::unique_ptr<PastaModelosDos> pasta_;
    // The directory and the PDF in it are deleted together with the fixture.
    QTemporaryDir pdfs_;
};

// The registration letter of one title, byte for byte: the customer, the title with its sale
// total, the closing values with the sale total again, blank lines to the half sheet of 30.
TEST_F(ImprimirDosSpcTest, OneTitleRegistrationLetterByteForByte) {
    // Series 1 and number 1 match the title made below, which is how its sale total becomes 350,50
    // while the title's own value stays 100,00.
    executa(
        "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, "
        "COMUNICADO_ENVIO_NFE_POR_EMAIL, "
        "TOTAL_NOTA) VALUES (1, 1, 1, 'NF', '1', 350.5)");
    // Hands the title's key over to the form; it has to come before the button, which receives
    // nothing but its name.
    chaveTituloLogin(tituloSpc(12, 1, 100));
    EXPECT_EQ(aciona("btnenviar_titulo_spc_por_cliente", {textoDos}),
              QStringList{QStringLiteral("frmDestino")});
    // The values of positions 1 to 20 in order, the company's name and bureau code first and then
    // the customer's eighteen. Address, number and district are joined in position 9.
    const QStringList fixos = {QStringLiteral("LOJA MODELO LTDA"),
                               QStringLiteral("4321"),
                               QStringLiteral("MARIA DAS DORES"),
                               QStringLiteral("ITU"),
                               QStringLiteral("04/05/1980"),
                               QStringLiteral("CASADA"),
                               QStringLiteral("JOSE DA SILVA"),
                               QStringLiteral("02/01/1979"),
                               QStringLiteral("RUA DAS FLORES, 10 - CENTRO"),
                               QStringLiteral("CAMPINAS"),
                               QStringLiteral("13000-000"),
                               QStringLiteral("SP"),
                               QStringLiteral("maria@exemplo.com"),
                               QStringLiteral("1933334444"),
                               QStringLiteral("LOJA X"),
                               QStringLiteral("VENDEDORA"),
                               QStringLiteral("PEDRO"),
                               QStringLiteral("ANA"),
                               QStringLiteral("123.456.789-09"),
                               QStringLiteral("12.345.678-9")};
    // The control character comes first with no line end after it, so label "01" follows on the
    // same line.
    QByteArray esperado("\x0f");
    for (int i = 0; i < fixos.size(); ++i) {
        esperado += QStringLiteral("%1 ").arg(i + 1, 2, 10, QLatin1Char('0')).toLatin1() +
                    campo(fixos[i], 45).toLatin1() + "\r\n";
    }
    // The blank column is the date of leaving the bureau, which is NULL for this title. It still
    // takes its ten places, so the value after it stays in its column.
    esperado += ("T " + campo("1", 10) + " " + campo("1", 2) + " " + campo("1", 2) +
                 " 21/05/2024 " + campo("350,50", 10) + " 20/06/2024 " + campo("NOTA FISCAL", 20) +
                 " 01/06/2024 " + campo("", 10) + " " + campo("100,00", 10))
                    .toLatin1() +
                "\r\n";
    // The total here is again the sale's 350,50 and not the title's 100,00. The last field is
    // expected filled with "=" over its 45 places.
    esperado += ("F " + campo("CAMPINAS", 20) + " 20 " + campo("Junho", 10) + " 2024 " +
                 campo("350,50", 10) + " " + QString(45, u'='))
                    .toLatin1() +
                "\r\n";
    // 30 - 24 + 1 gives 7 lines of one blank. Of the template's 24 lines, "#15" and "<repete>" end
    // no line, so 22 printed lines and these 7 make 29 in the file.
    for (int i = 0; i < 30 - 24 + 1; ++i) {
        esperado += " \r\n";
    }
    EXPECT_EQ(pasta_->bytesSaida(), esperado);
    EXPECT_TRUE(pasta_->abertos.isEmpty());
    EXPECT_EQ(mensagens(), QStringList());
}

// The sale total by the title's document kind: the coupon of its cash register and year, the
// invoice of its series, the revenue entry, and 0,00 for any other kind; at the title's block
// and at the closing position alike.
TEST_F(ImprimirDosSpcTest, SaleTotalFollowsTheDocumentKind) {
    // The coupon is tied to till 'CF', year 1 and number 2, the same till and number as the title
    // of its case.
    executa(
        "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, NUMERO_SERIE_CRIPTOGRAFADO, "
        "EMISSAO_CRIPTOGRAFADO, TIPO_DOCUMENTO_CRIPTOGRAFADO, TOTAL_CUPOM_FISCAL) "
        "VALUES (1, 'CF', 1, 2, 'X', 'X', 'X', 75.25)");
    executa(
        "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, "
        "COMUNICADO_ENVIO_NFE_POR_EMAIL, "
        "TOTAL_NOTA) VALUES (1, 1, 3, 'NF', '1', 1234.5)");
    executa(
        "INSERT INTO MOV_RECEITA (EMPRESA, NUMERO, CLIENTE, EMISSAO, VALOR) VALUES (1, 4, 12, "
        "'2024-05-21', 60)");
    struct Caso {
        const char* documento;
        int numero;
        const char* total;
    };
    // The numbers point at the three rows above, while 'CH' 5 has no sale behind it. 1234.5 prints
    // as 1234,50, without a thousands separator.
    const Caso casos[] = {
        {"CF", 2, "75,25"}, {"NF", 3, "1234,50"}, {"RT", 4, "60,00"}, {"CH", 5, "0,00"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.documento);
        chaveTituloLogin(tituloSpc(12, c.numero, 100, c.documento));
        aciona("btnenviar_titulo_spc_por_cliente", {textoDos});
        const QStringList saida = pasta_->linhasSaida();
        // One T line shows that the output of the previous case was replaced, not added to. It is
        // an ASSERT because first() on the next line needs a list that is not empty.
        ASSERT_EQ(linhasCom(saida, QStringLiteral("T ")).size(), 1);
        EXPECT_EQ(linhasCom(saida, QStringLiteral("T ")).first().mid(30, 10).trimmed(),
                  QString::fromLatin1(c.total));
        EXPECT_EQ(linhasCom(saida, QStringLiteral("F ")),
                  QStringList{QStringLiteral("F ") + campo(QStringLiteral("CAMPINAS"), 20) +
                              " 20 " + campo(QStringLiteral("Junho"), 10) + " 2024 " +
                              campo(QString::fromLatin1(c.total), 10) + " " + QString(45, u'=')});
    }
}

// Three customers selected in the listing window and printed to a ".txt" file: one file with the
// three letters in the order asked, each with its own titles (the line after "<repete>" once per
// title) and the sum of their values at the close, and the viewer opened once.
TEST_F(ImprimirDosSpcTest, PeriodRegistrationLettersFromTheListingWindowGoToOneFile) {
    pasta_.reset();  // the folder in use gives the destination back as it goes
    // The old folder had to go first: assigning straight from make_unique would build the new
    // folder before destroying the old one, whose destructor would then put the earlier
    // destination back.
    pasta_ = std::make_unique<PastaModelosDos>(QStringLiteral("saida.txt"));
    pasta_->modelo(kEnviar, modeloEnvio());
    // Title 21 enters the bureau the day before the period and title 25 is marked as printed, so
    // both stay out. Customer 15 therefore gets no letter and customer 13 is left with title 26.
    tituloSpc(13, 21, 40);
    tituloSpc(12, 22, 100);
    tituloSpc(12, 23, 50.5);
    tituloSpc(14, 24, 10);
    tituloSpc(15, 25, 99);
    executa(
        "UPDATE MOV_CONTAS_RECEBER SET TITULO_IMPRESSO_ENTRADA_SPC = '2' WHERE NUMERO = 25");  // printed
                                                                                               // before
    executa(
        "UPDATE MOV_CONTAS_RECEBER SET DATA_ENTRADA_SPC = '2024-05-31' WHERE NUMERO = 21");  // sent
                                                                                             // earlier
    tituloSpc(13, 26, 30);
    struct Caso {
        const char* nome;
        const char* ordem;
        QStringList clientes;
        QStringList titulos;
        QStringList somas;
    };
    // By code the customers run 12, 13, 14; by name ANA, JOSE, MARIA. The titles follow their
    // customer, so 22 and 23 move together, and their sum is 100 + 50,50 = 150,50.
    const Caso casos[] = {
        {"numeric",
         "cbordem_numerica",
         {"03 MARIA DAS DORES", "03 JOSE ISENTO", "03 ANA PAULA"},
         {"22", "23", "26", "24"},
         {"150,50", "30,00", "10,00"}},
        {"by name",
         "cbordem_alfabetica",
         {"03 ANA PAULA", "03 JOSE ISENTO", "03 MARIA DAS DORES"},
         {"24", "26", "22", "23"},
         {"10,00", "30,00", "150,50"}},
    };
    // One window serves both cases. The second expects the same titles as the first, so printing
    // them in text mode must leave them available to be listed again.
    auto j = criaTela(QStringLiteral("frmmov_emissao_enviar_titulo_spc"));
    j->show();
    QCoreApplication::processEvents();
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The earlier file and the record of opened files are removed, so what the previous case
        // left cannot satisfy this one.
        QFile::remove(pasta_->saida());
        pasta_->abertos.clear();
        // Clearing comes before the dates and the order are entered, since it would wipe them.
        d.clica(QStringLiteral("btnlimpar"));
        d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("01/06/2024"));
        d.digita(QStringLiteral("edtdata_final"), QStringLiteral("30/06/2024"));
        d.clica(QString::fromLatin1(c.ordem));
        // Empties the message list just before the click, so the check at the end sees the
        // confirmation alone, which the scripted answer accepts.
        mensagens();
        messages().answers = {true};
        EXPECT_EQ(comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); }, {textoDos}),
                  QStringList{QStringLiteral("frmDestino")});
        // The window passes its period to the form in this global, the same one the report tests
        // fill by hand.
        EXPECT_EQ(selecao_titulos_spc.inicial, QDate(2024, 6, 1));
        EXPECT_EQ(selecao_titulos_spc.final, QDate(2024, 6, 30));
        const QStringList saida = pasta_->linhasSaida();
        EXPECT_EQ(linhasCom(saida, QStringLiteral("03 ")), c.clientes);
        QStringList titulos;
        for (const QString& l : linhasCom(saida, QStringLiteral("T "))) {
            titulos << l.mid(2, 10).trimmed();
        }
        EXPECT_EQ(titulos, c.titulos);
        QStringList somas;
        for (const QString& l : linhasCom(saida, QStringLiteral("F "))) {
            somas << l.mid(42, 10).trimmed();
        }
        EXPECT_EQ(somas, c.somas);
        // Each letter completed to the half sheet of 30 (the control and "<repete>" lines counted
        // though they end no line): 29 lines each.
        EXPECT_EQ(saida.size(), 3 * 29);
        // Three letters go to one file, and the viewer opens once for the file, not once per
        // letter.
        EXPECT_EQ(pasta_->abertos, QStringList{pasta_->saida()});
        // The screen title in use must be the listing window's own after the printing form has
        // done its work.
        EXPECT_EQ(titulo_tela_atual, j->windowTitle());
        EXPECT_EQ(mensagens(),
                  QStringList{QStringLiteral("Confirmação: Desejas Realmente Imprimir os Títulos "
                                             "Enviados ao SPC ?")});
    }
}

// The withdrawal value of a title: its value when settled, the principal settled so far while it
// still owes (paid - interest + discount), the amount received with the partial flag.
TEST_F(ImprimirDosSpcTest, WithdrawalValueFollowsTheSettlementAndThePartialFlag) {
    struct Caso {
        const char* nome;
        double saldo;
        bool parcial;
        const char* valor;
    };
    // For the title still owing, 60 paid with 5 of interest and 2 of discount gives 60 - 5 + 2 =
    // 57,00. With the flag the same payment counts in full, 60,00.
    const Caso casos[] = {
        {"settled", 0, false, "100,00"},
        {"partly settled", 40, false, "57,00"},
        {"partial flag", 40, true, "60,00"},
    };
    // Each case makes its own title, 31, 32 and 33, so payments do not add up from one case to the
    // next.
    int numero = 30;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const TituloTeste t = tituloSpc(12, ++numero, 100, "NF", "2024-06-15", c.saldo);
        // The settled title is paid with 105, so the amount received would print 105,00 and the
        // formula 105 - 5 + 2 = 102,00. The expected 100,00 can come from the title's value alone.
        pagamento(t, 1, QDate(2024, 6, 10), c.saldo > 0 ? 60 : 105, 5, 2);
        // Sets the balance again after the payment, so the case rests on its own figure whatever
        // pagamento() may have done to it.
        executa("UPDATE MOV_CONTAS_RECEBER SET SALDO = " + std::to_string(c.saldo) +
                " WHERE NUMERO = " + std::to_string(numero));
        chaveTituloLogin(t);
        // The code and the flag reach the form through globals, so both are set before the button
        // is pressed.
        texto_retorno = kCodigos[0];
        imprime_valor_recebido_parcial = c.parcial;
        aciona("btnretirar_titulo_spc_por_cliente", {textoDos});
        const QStringList saida = pasta_->linhasSaida();
        EXPECT_EQ(linhasCom(saida, QStringLiteral("T ")),
                  QStringList{QStringLiteral("T ") + campo(QString::number(numero), 10) +
                              " 1  1  21/05/2024 20/06/2024 01/06/2024 15/06/2024 " +
                              QString::fromLatin1(c.valor)});
        // The closing line of a single title writes its date 21/05/2024 out in words and repeats
        // the value of the T line.
        EXPECT_EQ(
            linhasCom(saida, QStringLiteral("E ")),
            QStringList{QStringLiteral("E ") + campo(QStringLiteral("21 de Maio de 2024"), 30) +
                        " " + campo(QString::fromLatin1(c.valor), 10) + " " +
                        campo(QStringLiteral("LOJA MODELO LTDA"), 30) + " " + QString(28, u'=')});
        EXPECT_EQ(linhasCom(saida, QStringLiteral("01 ")),
                  QStringList{QStringLiteral("01 CAMPINAS, em 20 de Junho de 2024")});
        EXPECT_EQ(linhasCom(saida, QStringLiteral("02 ")),
                  QStringList{QStringLiteral("02 CAMPINAS - SP")});
    }
}

// The liquidation code in texto_retorno marks its place among six; a text that is none of them
// marks code 17.
TEST_F(ImprimirDosSpcTest, TheLiquidationCodeMarksItsPlace) {
    // One settled title serves for the seven texts; nothing but texto_retorno changes between the
    // cases.
    chaveTituloLogin(tituloSpc(12, 40, 100, "NF", "2024-06-15", 0));
    struct Caso {
        QString texto;
        int marcado;  // 0 for code 12 ... 5 for code 17
    };
    const Caso casos[] = {
        {kCodigos[0], 0},
        {kCodigos[1], 1},
        {kCodigos[2], 2},
        {kCodigos[3], 3},
        {kCodigos[4], 4},
        {kCodigos[5], 5},
        {QStringLiteral("99 - Outro"), 5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        texto_retorno = c.texto;
        aciona("btnretirar_titulo_spc_por_cliente", {textoDos});
        // The marks stand two characters apart, so code 14, the third, has 2 * 2 = 4 blanks before
        // its X. The empty places after it were cut by linhasCom().
        EXPECT_EQ(
            linhasCom(pasta_->linhasSaida(), QStringLiteral("C ")),
            QStringList{QStringLiteral("C ") + QString(2 * c.marcado, u' ') + QStringLiteral("X")});
    }
}

// The removal list with the partial flag: one line per payment of the period on titles out of
// the bureau that still owe, their sum at the close, the code chosen in its dialog marked.
TEST_F(ImprimirDosSpcTest, PeriodWithdrawalWithThePartialFlagListsEachPayment) {
    // Payments of 25 and 35 fall in June and add up to 60; the 10 of 30 May must appear neither as
    // a line nor in the sum.
    const TituloTeste a = tituloSpc(12, 51, 100, "NF", "2024-06-02", 40);
    pagamento(a, 1, QDate(2024, 6, 5), 25);
    pagamento(a, 2, QDate(2024, 6, 12), 35);
    pagamento(a, 3, QDate(2024, 5, 30), 10);  // before the period
    const TituloTeste b =
        tituloSpc(12, 52, 100, "NF", "2024-06-02", 0);  // settled: out of this list
    pagamento(b, 1, QDate(2024, 6, 6), 100);
    // The balances are set again after the payments, since the list separates titles that still
    // owe from settled ones by them.
    executa("UPDATE MOV_CONTAS_RECEBER SET SALDO = 40 WHERE NUMERO = 51");
    executa("UPDATE MOV_CONTAS_RECEBER SET SALDO = 0 WHERE NUMERO = 52");
    auto j = criaTela(QStringLiteral("frmmov_emissao_retirar_titulo_spc"));
    j->show();
    QCoreApplication::processEvents();
    Driver d(j.get());
    d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("01/06/2024"));
    d.digita(QStringLiteral("edtdata_final"), QStringLiteral("30/06/2024"));
    messages().answers = {true};
    // Two windows open in turn, the code dialog and then the destination, and the scripts are
    // given in that order.
    const QStringList janelas =
        comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); },
                   {[](Driver& p) {
                        // Row 1 is the second code, 13, which is why the mark line below has one
                        // empty place before its X.
                        p.controle<QListWidget>(QStringLiteral("lbcodigos"))->setCurrentRow(1);
                        p.clica(QStringLiteral("chkimprime_valor_parcial"));
                        p.clica(QStringLiteral("btnselecionar"));
                    },
                    textoDos});
    EXPECT_EQ(janelas,
              (QStringList{QStringLiteral("frmmov_contas_receber_opcao_retirada_titulo_spc"),
                           QStringLiteral("frmDestino")}));
    const QStringList saida = pasta_->linhasSaida();
    QStringList valores;
    for (const QString& l : linhasCom(saida, QStringLiteral("T "))) {
        // Number and value are cut by their offsets in the T line, 2 and 63.
        valores << l.mid(2, 10).trimmed() + QStringLiteral(" ") + l.mid(63).trimmed();
    }
    // The same title comes twice, once for each payment, with the amount of that payment and not
    // the title's 100.
    EXPECT_EQ(valores, (QStringList{QStringLiteral("51 25,00"), QStringLiteral("51 35,00")}));
    EXPECT_EQ(linhasCom(saida, QStringLiteral("C ")), QStringList{QStringLiteral("C   X")});
    const QStringList fecho = linhasCom(saida, QStringLiteral("E "));
    ASSERT_EQ(fecho.size(), 1);
    // Offset 2 and length 42 cover the date, the value and a blank after each, and stop before the
    // company's name. The date is expected blank here, unlike in the letter of a single title.
    EXPECT_EQ(fecho.first().mid(2, 42),
              campo(QString(), 30) + " " + campo(QStringLiteral("60,00"), 10) + " ");
    EXPECT_EQ(titulo_tela_atual, j->windowTitle());
}

// The withdrawal lists by the document number: the summed one by name puts till and document
// before the customer code, so two customers named alike interleave; the partial one keeps each
// customer's payments together.
TEST_F(ImprimirDosSpcTest, PeriodWithdrawalListsFollowTheDocumentNumber) {
    // Customers 14 and 15 have the same name and titles under both tills, so an order that ignores
    // the till or the customer code would show. Customer 12 has two titles under one till.
    tituloSpc(15, 61, 10, "CF", "2024-06-02");
    tituloSpc(14, 62, 20, "NF", "2024-06-02");
    tituloSpc(15, 63, 30, "NF", "2024-06-02");
    const TituloTeste b = tituloSpc(12, 64, 40, "NF", "2024-06-02");
    const TituloTeste a = tituloSpc(12, 65, 50, "NF", "2024-06-02");
    const TituloTeste c = tituloSpc(14, 66, 60, "CF", "2024-06-02");
    // The printed number runs against the internal one.
    for (const auto& [numero, documento] : {std::pair{61, "610"}, std::pair{62, "620"}, std::pair{63, "630"},
                                            std::pair{64, "900"}, std::pair{65, "800"}, std::pair{66, "660"}}) {
        // Title 64 becomes 900 and title 65 becomes 800, so sorting by the internal number would
        // put them the wrong way round.
        executa("UPDATE MOV_CONTAS_RECEBER SET NUMERO_DOCUMENTO = '" + std::string(documento) +
                "' WHERE NUMERO = " + std::to_string(numero));
    }
    // Three titles receive a payment. The partial list is made of payments, so 610, 620 and 630 do
    // not appear in it, while the summed list has all six.
    for (const TituloTeste& t : {a, b, c}) {
        pagamento(t, 1, QDate(2024, 6, 5), 5);
    }
    struct Caso {
        const char* nome;
        const char* ordem;
        bool parcial;
        QStringList titulos;
    };
    // By name, till CF comes first with 660 (customer 14) and 610 (customer 15), then NF with 620
    // (14) and 630 (15), so the two customers interleave. By code, customer 14 keeps 660 and 620
    // together before the 610 and 630 of customer 15.
    const Caso casos[] = {
        {"summed, by name", "cbordem_alfabetica", false, {"660", "610", "620", "630", "800", "900"}},
        {"summed, by code", "cbordem_numerica", false, {"800", "900", "660", "620", "610", "630"}},
        {"partial, by name", "cbordem_alfabetica", true, {"660", "800", "900"}},
        {"partial, by code", "cbordem_numerica", true, {"800", "900", "660"}},
    };
    auto j = criaTela(QStringLiteral("frmmov_emissao_retirar_titulo_spc"));
    j->show();
    QCoreApplication::processEvents();
    Driver d(j.get());
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The window is reused, so the fields of the previous case are cleared before the new ones
        // are entered.
        d.clica(QStringLiteral("btnlimpar"));
        d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("01/06/2024"));
        d.digita(QStringLiteral("edtdata_final"), QStringLiteral("30/06/2024"));
        d.clica(QString::fromLatin1(caso.ordem));
        // The confirmation uses up its answer, so it is given again for each case.
        messages().answers = {true};
        // A plain local copy that the dialog script can capture by value.
        const bool parcial = caso.parcial;
        comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); },
                   {[parcial](Driver& p) {
                        p.controle<QListWidget>(QStringLiteral("lbcodigos"))->setCurrentRow(0);
                        if (parcial) {
                            p.clica(QStringLiteral("chkimprime_valor_parcial"));
                        }
                        p.clica(QStringLiteral("btnselecionar"));
                    },
                    textoDos});
        // The messages are not checked in this test; taking them keeps them from piling up over
        // the four cases.
        mensagens();
        QStringList titulos;
        for (const QString& l : linhasCom(pasta_->linhasSaida(), QStringLiteral("T "))) {
            titulos << l.mid(2, 10).trimmed();
        }
        EXPECT_EQ(titulos, caso.titulos);
    }
}

// The registration report, one letter per customer code: two customers named alike get a page
// each with their own total; the page header, the date line and the obligation notice.
TEST_F(ImprimirDosSpcTest, RegistrationReportHasOneLetterPerCustomerCode) {
    // The titles add up to 10,00 for customer 14 and 20 + 5,50 = 25,50 for customer 15, which
    // tells apart two pages that carry the same name.
    tituloSpc(14, 61, 10);
    tituloSpc(15, 62, 20);
    tituloSpc(15, 63, 5.5, "CH");
    // The period is handed over directly, in place of the listing window that fills this global in
    // the test above.
    selecao_titulos_spc = {QDate(2024, 6, 1), QDate(2024, 6, 30), 0, false, false};
    EXPECT_EQ(aciona("btnenviar_titulo_spc_por_periodo", {impressora}),
              QStringList{QStringLiteral("frmDestino")});
    // Stops here if there is no PDF, since the checks below read from it.
    ASSERT_TRUE(QFile::exists(pdf()));
    // Two pages for one name: grouping by name would give a single letter with a total of 35,50.
    EXPECT_EQ(report::testing::pdfInfo(pdf(), QStringLiteral("Pages")), QStringLiteral("2"));
    struct Pagina {
        int numero;
        QStringList titulos;
        const char* total;
    };
    const Pagina paginas[] = {{1, {QStringLiteral("61")}, "10,00"},
                              {2, {QStringLiteral("62"), QStringLiteral("63")}, "25,50"}};
    for (const Pagina& p : paginas) {
        SCOPED_TRACE(p.numero);
        const QString texto = report::testing::pdfText(pdf(), p.numero);
        // Collapses runs of blanks and line breaks to one blank, so the checks do not depend on
        // how pdftotext spaces the columns.
        const QString corrido = QString(texto).simplified();
        for (const char* esperado :
             {"Servico Central de Protecao ao Credito - SCPC REGISTRO", "LOJA MODELO LTDA",
              "Codigo.: 4321", "Cliente...................: ANA PAULA", "Total Compra",
              "Entrada SPC", "CAMPINAS, 20 de Junho de 2024",
              "É OBRIGACAO DO ASSOCIADO \"COMUNICAR\" AO CLIENTE QUE O MESMO ESTA SENDO "
              "\"REGISTRADO\""}) {
            EXPECT_TRUE(corrido.contains(QString::fromUtf8(esperado))) << esperado << "\n"
                                                                       << texto.toStdString();
        }
        // The total belongs to this customer alone and does not carry over from the page before.
        EXPECT_TRUE(corrido.contains(QStringLiteral("Total.: ") + QString::fromLatin1(p.total)))
            << texto.toStdString();
        // The title number is followed by series 1, instalment 1 and the issue date, which ties
        // the match to a title line and not to a stray number.
        for (const QString& t : p.titulos) {
            EXPECT_TRUE(corrido.contains(t + QStringLiteral(" 1 1 21/05/2024")))
                << texto.toStdString();
        }
    }
}

// The withdrawal report: the code lines with the chosen one marked, each customer's own total
// ("No valor de R$"), empty for a total of 0, and the notice.
TEST_F(ImprimirDosSpcTest, WithdrawalReportMarksTheCodeAndTotalsEachCustomer) {
    // Customer 12 has settled, so the title's value of 100 counts. Customer 13 owes the full 80
    // with nothing paid, which makes a total of 0.
    const TituloTeste a = tituloSpc(12, 71, 100, "NF", "2024-06-15", 0);
    pagamento(a, 1, QDate(2024, 6, 10), 100);
    tituloSpc(13, 72, 80, "NF", "2024-06-16", 80);  // owing, nothing paid: 0
    executa("UPDATE MOV_CONTAS_RECEBER SET SALDO = 0 WHERE NUMERO = 71");
    selecao_titulos_spc = {QDate(2024, 6, 1), QDate(2024, 6, 30), 0, false, true};
    // Entry 2 is code 14, the line expected with (X) while the other five keep empty brackets.
    texto_retorno = kCodigos[2];
    EXPECT_EQ(aciona("btnretirar_titulo_spc_por_periodo", {impressora}),
              QStringList{QStringLiteral("frmDestino")});
    ASSERT_TRUE(QFile::exists(pdf()));
    EXPECT_EQ(report::testing::pdfInfo(pdf(), QStringLiteral("Pages")), QStringLiteral("2"));
    struct Pagina {
        int numero;
        const char* cliente;
        const char* valor;  // after "No valor de R$"
    };
    // The empty text stands for the total of 0, which must print as nothing and not as "0,00".
    const Pagina paginas[] = {{1, "MARIA DAS DORES", "100,00"}, {2, "JOSE ISENTO", ""}};
    for (const Pagina& p : paginas) {
        SCOPED_TRACE(p.numero);
        const QString texto = report::testing::pdfText(pdf(), p.numero);
        const QString corrido = QString(texto).simplified();
        for (const char* esperado :
             {"Servico Central de Protecao ao Credito - SCPC",
              "Códigos para Liquidação de Débitos - (recuperação)",
              "12 ( ) Liquidou Justificando o Atraso", "13 ( ) Liquidou sem Justificar o Atraso",
              "14 (X) Liquidou Atraves do Advogado ou em Juizo",
              "15 ( ) Liquidou por Retirada de Mercadoria",
              "16 ( ) Liquidou por Fiador ou Terceiros",
              "17 ( ) Deixou em Dia o Atraso, Continua com Saldo a Pagar",
              "Atraso desde:", "Carimbo e Assinatura", "CAMPINAS, 20 de Junho de 2024",
              "É OBRIGACAO DO ASSOCIADO \"COMUNICAR\" AO CLIENTE QUE O MESMO ESTA SENDO "
              "\"REGISTRADO\""}) {
            EXPECT_TRUE(corrido.contains(QString::fromUtf8(esperado))) << esperado << "\n"
                                                                       << texto.toStdString();
        }
        EXPECT_TRUE(corrido.contains(QStringLiteral("Cliente...................: ") +
                                     QString::fromUtf8(p.cliente)))
            << texto.toStdString();
        // 14 is the length of "No valor de R$", so what remains starts with the amount or, if none
        // was printed, with the next text on the page.
        const QString depois =
            corrido.mid(corrido.indexOf(QStringLiteral("No valor de R$")) + 14).trimmed();
        // Without an amount the signature label follows directly, which proves that the place was
        // left empty.
        if (*p.valor) {
            EXPECT_TRUE(depois.startsWith(QString::fromLatin1(p.valor))) << texto.toStdString();
        } else {
            EXPECT_TRUE(depois.startsWith(QStringLiteral("Carimbo"))) << texto.toStdString();
        }
    }
}

// Nothing printed: no title for the key (no dialog either), the dialog left, a missing template
// (its message, nothing written), a period without titles.
TEST_F(ImprimirDosSpcTest, WhatPrintsNothing) {
    const TituloTeste t = tituloSpc(12, 81, 100);
    const QString faltando =
        QStringLiteral("O sistema não conseguiu localizar o arquivo de impressão do documento");
    // A case gives the button, the title number, the scripts for the dialogs, the windows expected
    // to open and whether a message is due.
    struct Caso {
        const char* nome;
        const char* botao;
        int numero;  // the key's number
        bool remove_modelo;
        std::vector<std::function<void(Driver&)>> roteiros;
        QStringList janelas;
        bool mensagem;
    };
    const auto sair = [](Driver& p) { p.clica(QStringLiteral("btnsair")); };
    // An unknown title stops before the destination dialog, whereas a missing template and an
    // empty period are noticed after it. An empty period gives no message. The windows listed for
    // each case record that order.
    const std::vector<Caso> casos = {
        {"unknown title", "btnenviar_titulo_spc_por_cliente", 99, false, {}, {}, false},
        {"unknown title to withdraw",
         "btnretirar_titulo_spc_por_cliente",
         99,
         false,
         {},
         {},
         false},
        {"dialog left",
         "btnenviar_titulo_spc_por_cliente",
         81,
         false,
         {sair},
         {"frmDestino"},
         false},
        {"period dialog left",
         "btnretirar_titulo_spc_por_periodo",
         81,
         false,
         {sair},
         {"frmDestino"},
         false},
        {"no template",
         "btnretirar_titulo_spc_por_cliente",
         81,
         true,
         {textoDos},
         {"frmDestino"},
         true},
        {"empty period",
         "btnenviar_titulo_spc_por_periodo",
         81,
         false,
         {textoDos},
         {"frmDestino"},
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both possible outputs are removed first, so a file found afterwards could have come from
        // this case alone.
        QFile::remove(pasta_->saida());
        QFile::remove(pdf());
        // The template is not put back, so a later case must not need it; the one that follows
        // prints registrations, which use the other template.
        if (c.remove_modelo) {
            QFile::remove(pasta_->caminhoModelo(kRetirar));
        }
        // A copy of the real title's key with the number replaced: 99 finds nothing, 81 finds the
        // title.
        TituloTeste chave = t;
        chave.numero = c.numero;
        chaveTituloLogin(chave);
        // The title entered the bureau on 1 June, so a period in July contains none.
        selecao_titulos_spc = {QDate(2024, 7, 1), QDate(2024, 7, 31), 0, false, true};
        texto_retorno = kCodigos[0];
        EXPECT_EQ(aciona(c.botao, c.roteiros), c.janelas);
        // Neither output may exist, whichever of the two the case would have used.
        EXPECT_FALSE(pasta_->existeSaida());
        EXPECT_FALSE(QFile::exists(pdf()));
        const QStringList m = mensagens();
        if (c.mensagem) {
            ASSERT_EQ(m.size(), 1);
            // Either line break is accepted before the path, carriage return or line feed; the
            // path must be that of the withdrawal template.
            EXPECT_TRUE(m.first().contains(faltando + QStringLiteral("\rArquivo.: ") +
                                           pasta_->caminhoModelo(kRetirar)) ||
                        m.first().contains(faltando + QStringLiteral("\nArquivo.: ") +
                                           pasta_->caminhoModelo(kRetirar)))
                << m.first().toStdString();
        } else {
            EXPECT_EQ(m, QStringList());
        }
    }
}

// "8 - Enviar Título ao SPC" of the receivables window prints the letter of the title at its
// cursor through the printing form.
TEST_F(ImprimirDosSpcTest, TheReceivablesMenuPrintsTheRegistrationLetter) {
    // Replaces the hook with one that ignores the callback it receives, so that callback does not
    // run during the test. It has to be in place before the window is created.
    inicia_tique_contas_receber = [](QWidget*, std::function<void()>) {};
    tituloSpc(12, 91, 100);
    // tituloSpc() makes a title already at the bureau. Clearing the entry date gives the menu one
    // that has yet to be sent.
    executa("UPDATE MOV_CONTAS_RECEBER SET DATA_ENTRADA_SPC = NULL WHERE NUMERO = 91");
    std::unique_ptr<QDialog> j;
    {
        // Stands in for the person search and answers with kCliente while the receivables window
        // opens. The block limits the replacement to that moment, and the window outlives it
        // because `j` is declared outside.
        TelaSubstituta pessoa(QStringLiteral("frmcons_pessoa"), kCliente);
        j = criaTela(QStringLiteral("frmmov_contas_receber"));
        j->show();
        QCoreApplication::processEvents();
    }
    Driver d(j.get());
    auto* g = d.controle<QTableView>(QStringLiteral("dbgcontas_receber"));
    // Without a row there would be no title at the cursor, so the test ends here instead of going
    // on with an invalid index.
    ASSERT_GT(g->model()->rowCount(), 0);
    // The menu acts on the title at the cursor, so the first row is made current before the action
    // is triggered.
    g->setCurrentIndex(g->model()->index(0, 0));
    QCoreApplication::processEvents();
    // Discards what the opening may have reported, then prepares two positive answers for the
    // questions of the menu action.
    mensagens();
    messages().answers = {true, true};
    auto* acao = j->findChild<QAction*>(QStringLiteral("mnienviar_spc"));
    ASSERT_NE(acao, nullptr);
    // The destination dialog is the sole window expected: the letter goes through the printing
    // form without that form being listed as opened.
    EXPECT_EQ(comJanelas([acao] { acao->trigger(); }, {textoDos}),
              QStringList{QStringLiteral("frmDestino")});
    const QStringList saida = pasta_->linhasSaida();
    // One customer line and one T line show that the key of the title at the cursor reached the
    // form.
    EXPECT_EQ(linhasCom(saida, QStringLiteral("03 ")),
              QStringList{QStringLiteral("03 MARIA DAS DORES")});
    const QStringList titulo = linhasCom(saida, QStringLiteral("T "));
    ASSERT_EQ(titulo.size(), 1);
    EXPECT_TRUE(titulo.first().startsWith(QStringLiteral("T 91 "))) << titulo.first().toStdString();
    EXPECT_TRUE(titulo.first().contains(QStringLiteral(" 20/06/2024 ")))
        << "entered at the bureau on the calculation date: " << titulo.first().toStdString();
    inicia_tique_contas_receber = nullptr;
}

}  // namespace
}  // namespace zx::test
