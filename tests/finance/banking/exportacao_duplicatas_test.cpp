// The export of supplier duplicates for the accountant, through its window: the payments of a
// period and the titles open on a past date, each file read back by an independent reader
// (le_duplicatas.py, Python's csv on Windows-1252) and, where the layout is fixed, byte for byte.
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/ubarra_progresso.h"
#include "finance/banking/telas_banco.h"
#include "finance/banking/umov_exportacao_duplicatas.h"
#include "finance/payables/fixture_pagar.h"
#include "platform/db/statement.h"
#include "support/processos_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>

#include <memory>

namespace zx::test {
namespace exportacao_duplicatas_teste {

using bancario::Tfrmmov_exportacao_duplicatas;

const QString kTela = QStringLiteral("frmmov_exportacao_duplicatas");
// The bytes are Windows-1252, so the ordinal sign is the single byte BA, where UTF-8 would take
// two. The header carries its own CRLF, so a file without data rows equals this constant exactly.
const QByteArray kCabecalhoPagas =
    "N\xBA Duplicata;Parcela;CPF/CNPJ;Nome Fornecedor;Nota Fiscal;Data do Pagamento;Valor Pago;"
    "Multa/Juros;Descontos;Conta Pagamento\r\n";
// One column fewer than the paid header: titles listed as open carry no payment account.
const QByteArray kCabecalhoAbertas =
    "N\xBA Duplicata;Parcela;CPF/CNPJ;Nome Fornecedor;Nota Fiscal;Data do Pagamento;Valor Pago;"
    "Multa/Juros;Descontos\r\n";

// One payable instalment as the purchase left it.
struct Titulo {
    // Tests fill this struct by position: {16, 3, 30, QDate(2024, 5, 1), 100, 0} is number 16,
    // instalment 3, supplier 30, the issue date, value 100, balance 0. Swapping two fields of the
    // same type would still compile and change what the tests insert.
    int numero = 1;
    int parcela = 1;
    // Supplier 30 shows up in the expected rows as FORNECEDOR UM with an empty CPF/CNPJ; 40 and 41
    // are added by SetUp.
    int fornecedor = 30;
    QDate emissao = QDate(2024, 5, 1);
    double valor = 100;
    // The balance is stored as given. Payment rows do not lower it, so a test that wants a
    // paid-off title must say 0 here itself.
    double saldo = 100;
    QString documento = QStringLiteral("NF");
    int empresa = 1;
};

// What the independent reader makes of a file.
struct Lido {
    // Stays false when the reader process fails. Check it before indexing into linhas, which is
    // then empty.
    bool ok = false;
    QStringList cabecalho;
    QList<QStringList> linhas;
    bool fechadas = false;
    bool crlf = false;
    bool quebra_final = false;
};

// Runs the reader script on the file and unpacks the JSON it prints. A failure is recorded without
// stopping the test, and the caller gets an empty result with ok false.
Lido le(const QString& arquivo) {
    QProcess p;
    p.start(QStringLiteral("python3"), {QStringLiteral(ZX_LEITOR_DUPLICATAS), arquivo});
    Lido l;
    // The exit code means something only once the process has ended, so the wait comes first and
    // the code is read only if it succeeded.
    if (!aguardaFim(p) || p.exitCode() != 0) {
        // ADD_FAILURE is used because the fatal googletest macros need a function returning void,
        // and this one returns a value.
        ADD_FAILURE() << "reader refused " << arquivo.toStdString() << ": "
                      << p.readAllStandardError().toStdString();
        return l;
    }
    const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    // toString() gives an empty string for a JSON number, so the reader has to send each field,
    // amounts included, as a JSON string for it to arrive here.
    const auto lista = [](const QJsonValue& v) {
        QStringList s;
        for (const QJsonValue& c : v.toArray()) {
            s << c.toString();
        }
        return s;
    };
    l.ok = true;
    l.cabecalho = lista(o.value(QStringLiteral("cabecalho")));
    for (const QJsonValue& v : o.value(QStringLiteral("linhas")).toArray()) {
        l.linhas << lista(v);
    }
    l.fechadas = o.value(QStringLiteral("fechadas")).toBool();
    l.crlf = o.value(QStringLiteral("crlf")).toBool();
    l.quebra_final = o.value(QStringLiteral("quebra_final")).toBool();
    return l;
}

// Opened without the Text flag, so CRLF pairs reach the comparison untouched. A file that cannot
// be opened gives an empty array, which never equals an expected content starting with a header.
QByteArray bytes(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Keeps empty parts: "13;1;;FORNECEDOR UM;13;;;;" gives nine fields, the last four empty. It knows
// nothing of quotes, so rows whose name holds ';' are written out as lists in the tests instead.
QStringList campos(const char* linha) {
    return QString::fromUtf8(linha).split(QLatin1Char(';'));
}

// Fixture for the export window. The rows go straight into the database through titulo, pagamento
// and pago, the target folder is set by pasta, and exporta drives the form as a user would; tests
// then compare the collected messages and the file.
class ExportacaoDuplicatasTest : public ContasPagarTest {
protected:
    void SetUp() override {
        ContasPagarTest::SetUp();
        // A fatal failure or a skip in the base SetUp only returns from that function. Without
        // this test the code below would go on to use the database regardless.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        registra_telas_banco();
        pausa_final_barra_progresso = 0;
        // Only the path is made up here; the directory is not created. Tests rely on that to check
        // both that the export makes it and that a refused export leaves no trace.
        site_ = dir_.path() + QStringLiteral("/site");
        pasta(site_);
        // Names and numbers as suppliers are registered: with separators, accents and quotes.
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, CNPJ_CPF, TIPO_FORNECEDOR) VALUES "
            "(40, 'SILVA; FILHOS LTDA', '11.444.777/0001-61', '2')");
        // This supplier exercises quoting and encoding together: the inner quotes must be doubled
        // in the file, and the accented letters must come out as single bytes.
        db::Statement st(banco(),
                         "INSERT INTO CAD_PESSOA (CADASTRO, NOME, CNPJ_CPF, TIPO_FORNECEDOR) "
                         "VALUES (41, :NOME, '123.456.789-09', '2')");
        st.param("NOME") = QStringLiteral("AÇÚCAR \"DOCE\" MERCANTIL");
        st.execute();
    }

    // Changes the export folder of company 1 and reloads the session data after the update, in
    // that order, so that the new value is the one loaded. It may be called with a window already
    // open, and an empty path stands for a folder not configured.
    void pasta(const QString& p) {
        db::Statement st(
            banco(), "UPDATE CAD_EMPRESA SET DIRETORIO_ARQUIVO_SITE = :SITE WHERE CADASTRO = 1");
        st.param("SITE") = p;
        st.execute();
        carrega_dados_sessao();
    }

    void titulo(const Titulo& t) {
        // The issue date is bound to the due date too, and the balance to both SALDO and
        // SALDO_LIQUIDO. The series is fixed at '1' here and in pagamento, and the two must agree
        // for a payment to belong to its title.
        db::Statement st(banco(),
                         R"sql(INSERT INTO MOV_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO,
            SERIE, PARCELA, EMISSAO, VENCIMENTO, VALOR, SALDO, SALDO_LIQUIDO, REFERENCIA)
            VALUES (:EMPRESA, :DOCUMENTO, :FORNECEDOR, :NUMERO, '1', :PARCELA, :EMISSAO, :EMISSAO, :VALOR,
            :SALDO, :SALDO, 'NF'))sql");
        st.param("EMPRESA") = t.empresa;
        st.param("DOCUMENTO") = t.documento;
        st.param("FORNECEDOR") = t.fornecedor;
        st.param("NUMERO") = t.numero;
        st.param("PARCELA") = t.parcela;
        st.param("EMISSAO") = t.emissao;
        st.param("VALOR") = t.valor;
        st.param("SALDO") = t.saldo;
        st.execute();
    }
    // A payment row of the title; account 0 leaves it without one.
    void pagamento(const Titulo& t, int seq, const QDate& data, double valor, double juros = 0,
                   double desconto = 0, int conta = kCaixa) {
        // Inserts the payment row alone and leaves the title's balance as it is. Only the key
        // fields of t are used, so pagamento({1}, ...) reaches the title inserted as {1, 1, 30,
        // ...}: the defaults supply the same instalment, supplier, document and company.
        db::Statement st(
            banco(), R"sql(INSERT INTO MOV_IT_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO,
            SERIE, PARCELA, SEQ, DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO, CONTA)
            VALUES (:EMPRESA, :DOCUMENTO, :FORNECEDOR, :NUMERO, '1', :PARCELA, :SEQ, :DATA, :VALOR, :JUROS,
            :DESCONTO, :CONTA))sql");
        st.param("EMPRESA") = t.empresa;
        st.param("DOCUMENTO") = t.documento;
        st.param("FORNECEDOR") = t.fornecedor;
        st.param("NUMERO") = t.numero;
        st.param("PARCELA") = t.parcela;
        st.param("SEQ") = seq;
        st.param("DATA") = data;
        st.param("VALOR") = valor;
        st.param("JUROS") = juros;
        st.param("DESCONTO") = desconto;
        // Without an account an empty value is bound, so the column does not receive the number 0.
        if (conta > 0) {
            st.param("CONTA") = conta;
        } else {
            st.param("CONTA") = db::Value();
        }
        st.execute();
    }

    // A title with one payment.
    void pago(const Titulo& t, const QDate& data, double valor, double juros = 0,
              double desconto = 0) {
        // The payment takes sequence 1 and the default account, so further payments of the same
        // title start at 2. The balance stays at whatever t says, 100 by default, even after the
        // payment.
        titulo(t);
        pagamento(t, 1, data, valor, juros, desconto);
    }

    std::unique_ptr<Tfrmmov_exportacao_duplicatas> abreJanela() {
        auto j = std::make_unique<Tfrmmov_exportacao_duplicatas>();
        j->show();
        // Focus checks and typed keys depend on the window being the active one; the pending
        // events are then run so that showing it is complete before a test acts.
        QApplication::setActiveWindow(j.get());
        QCoreApplication::processEvents();
        // Reading the messages also empties the list, so the result is dropped here to start each
        // test with none.
        mensagens();
        return j;
    }
    // The dates typed, the variant and the box chosen, "Exportar" pressed.
    static void exporta(Driver& d, const QString& inicial, const QString& final_,
                        bool retroativo = false, bool mascara = false) {
        // Both dates are entered for either variant, and each option is set explicitly, so one
        // window can serve several exports in a row without inheriting the previous choice.
        digitaData(d, QStringLiteral("edtdata_inicial_emissao"), inicial);
        digitaData(d, QStringLiteral("edtdata_final_emissao"), final_);
        d.clica(retroativo ? QStringLiteral("rbduplicatas_aberto_retroativo")
                           : QStringLiteral("rbduplicatas_pagas"));
        // A click toggles the check box, so it is clicked only when its state differs from the one
        // wanted. The radio buttons need no such test, as clicking a chosen one leaves it chosen.
        if (d.controle<QCheckBox>(QStringLiteral("cbutiliza_mascara_cnpj"))->isChecked() !=
            mascara) {
            d.clica(QStringLiteral("cbutiliza_mascara_cnpj"));
        }
        d.clica(QStringLiteral("btnexportar"));
    }

    // Typed over the whole text; nothing typed empties the edit.
    static void digitaData(Driver& d, const QString& nome, const QString& texto) {
        // Typing an empty text would leave the date of an earlier export in place, so the content
        // is selected and deleted instead.
        if (texto.isEmpty()) {
            d.foca(nome);
            d.controle<QLineEdit>(nome)->selectAll();
            d.tecla(Qt::Key_Backspace);
        } else {
            d.digita(nome, texto);
        }
    }

    // The paid file is named after both dates as day, month and year digits; the default is June
    // 2024.
    QString pagas(const char* datas = "01062024_30062024") const {
        return site_ + QStringLiteral("/duplicatas_pagas_") + QLatin1String(datas) +
               QStringLiteral(".csv");
    }
    // Only the final date enters this name, since the initial one has no effect on the open
    // variant.
    QString abertas(const char* data = "30062024") const {
        return site_ + QStringLiteral("/duplicatas_em_aberto_ate_") + QLatin1String(data) +
               QStringLiteral(".csv");
    }
    // The message shows the folder and the file on separate lines. The second part keeps its
    // leading slash, as in "/duplicatas_pagas_01062024_30062024.csv", and the file passed must lie
    // under site_.
    QString sucesso(const QString& arquivo) const {
        return QStringLiteral("Atenção: Arquivo gerado com sucesso!\rSalvo em ") + site_ +
               QStringLiteral("\r") + arquivo.mid(site_.size());
    }

    // Removed with its contents when the fixture is destroyed, which takes the exported files
    // along since site_ lies inside it.
    QTemporaryDir dir_;
    QString site_;
};

TEST_F(ExportacaoDuplicatasTest, OpensOnThePaidVariantWithEmptyDatesAndMovesWithItsKeys) {
    auto j = abreJanela();
    Driver d(j.get());
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Exportação de dados da NFE"));
    EXPECT_TRUE(d.controle<QRadioButton>(QStringLiteral("rbduplicatas_pagas"))->isChecked());
    EXPECT_FALSE(
        d.controle<QRadioButton>(QStringLiteral("rbduplicatas_aberto_retroativo"))->isChecked());
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbutiliza_mascara_cnpj"))->isChecked());
    EXPECT_EQ(d.focado(), QStringLiteral("edtdata_inicial_emissao"));
    for (const char* nome : {"edtdata_inicial_emissao", "edtdata_final_emissao"}) {
        // An empty date still shows its two separators, so "//" is the text of an edit with
        // nothing typed.
        EXPECT_EQ(d.texto(QString::fromLatin1(nome)), QStringLiteral("//")) << nome;
    }
    // Enter and Down go on in tab order, Up goes back.
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(d.focado(), QStringLiteral("edtdata_final_emissao"));
    d.tecla(Qt::Key_Down);
    EXPECT_EQ(d.focado(), QStringLiteral("rbduplicatas_pagas"));
    // Qt's own arrow handling on a radio button moves between the buttons of the group; here Up
    // has to leave the group and return to the final date.
    d.tecla(Qt::Key_Up);
    EXPECT_EQ(d.focado(), QStringLiteral("edtdata_final_emissao"));
    // Entering a date selects it whole.
    d.digita(QStringLiteral("edtdata_inicial_emissao"), QStringLiteral("01062024"));
    // The selection is cleared first, and focus goes away and back, so the selected text found
    // below can only come from entering the edit.
    d.controle<QLineEdit>(QStringLiteral("edtdata_inicial_emissao"))->deselect();
    d.foca(QStringLiteral("edtdata_final_emissao"));
    d.foca(QStringLiteral("edtdata_inicial_emissao"));
    QCoreApplication::processEvents();
    EXPECT_EQ(d.controle<QLineEdit>(QStringLiteral("edtdata_inicial_emissao"))->selectedText(),
              QStringLiteral("01/06/2024"));
    d.tecla(Qt::Key_Escape);
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(mensagens(), QStringList());
}

TEST_F(ExportacaoDuplicatasTest, AUserWhoMayNotConsultTheScreenCannotOpenIt) {
    // A factory is passed instead of a window, so the helper can build the window itself under the
    // rights it sets up.
    confereDireitosAoMostrar(kTela,
                             [] { return std::make_unique<Tfrmmov_exportacao_duplicatas>(); });
}

TEST_F(ExportacaoDuplicatasTest, APaidLineIsWrittenByteForByte) {
    // The figures cover the number format: 1234.5 becomes "1234,5" with no thousands separator or
    // padding zero, a zero is "0", and 10.25 becomes "10,25".
    pago({123, 2, 41}, QDate(2024, 6, 1), 1234.5, 0, 10.25);
    auto j = abreJanela();
    Driver d(j.get());
    exporta(d, QStringLiteral("01062024"), QStringLiteral("30062024"), false, true);
    EXPECT_EQ(mensagens(), QStringList{sucesso(pagas())});
    // The literal is split after \xDA because a hex escape swallows every hex digit that follows,
    // and the C and A of "CAR" are hex digits. The CPF keeps its punctuation because the mask box
    // was ticked.
    EXPECT_EQ(bytes(pagas()), kCabecalhoPagas +
                                  "123;2;123.456.789-09;\"A\xC7\xDA"
                                  "CAR \"\"DOCE\"\" MERCANTIL\";123;"
                                  "01/06/2024;1234,5;0;10,25;CAIXA;");
    EXPECT_TRUE(j->isVisible()) << "the window stays for another export";
}

TEST_F(ExportacaoDuplicatasTest, ThePaidFileHoldsEveryPaymentOfThePeriodBoundsIncluded) {
    const Titulo tres{20, 1, 40};
    titulo(tres);
    // Payments sit one day outside, exactly on and inside the bounds of 1 to 30 June; the two
    // outside are for 5 so that they stand out if they slip in.
    pagamento(tres, 1, QDate(2024, 5, 31), 5);  // the day before
    pagamento(tres, 2, QDate(2024, 6, 1), 30);
    pagamento(tres, 3, QDate(2024, 6, 15), 30, 1.5);
    pagamento(tres, 4, QDate(2024, 6, 30), 40, 0, 2, kBanco);
    pagamento(tres, 5, QDate(2024, 7, 1), 5);  // the day after
    const Titulo semConta{21, 2};
    titulo(semConta);
    pagamento(semConta, 1, QDate(2024, 6, 20), 50, 0, 0, 0);
    executa("INSERT INTO CAD_EMPRESA (CADASTRO, NOME, FANTASIA) VALUES (2, 'SEGUNDA', 'SEGUNDA')");
    // The payment of company 2 falls inside the period and yet is missing from the four rows
    // expected: the export keeps to the company of the session.
    Titulo outraEmpresa{22};
    outraEmpresa.empresa = 2;
    titulo(outraEmpresa);
    pagamento(outraEmpresa, 1, QDate(2024, 6, 10), 70, 0, 0, 0);
    auto j = abreJanela();
    Driver d(j.get());
    exporta(d, QStringLiteral("01062024"), QStringLiteral("30062024"));
    EXPECT_EQ(mensagens(), QStringList{sucesso(pagas())});
    const Lido l = le(pagas());
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.cabecalho,
              campos("Nº Duplicata;Parcela;CPF/CNPJ;Nome Fornecedor;Nota Fiscal;Data do Pagamento;"
                     "Valor Pago;Multa/Juros;Descontos;Conta Pagamento"));
    // By day, the supplier's CNPJ as its digits, the row without account with an empty last field.
    ASSERT_EQ(l.linhas.size(), 4);
    EXPECT_EQ(l.linhas[0], (QStringList{"20", "1", "11444777000161", "SILVA; FILHOS LTDA", "20",
                                        "01/06/2024", "30", "0", "0", "CAIXA"}));
    EXPECT_EQ(l.linhas[1], (QStringList{"20", "1", "11444777000161", "SILVA; FILHOS LTDA", "20",
                                        "15/06/2024", "30", "1,5", "0", "CAIXA"}));
    EXPECT_EQ(l.linhas[2], (QStringList{"21", "2", "", "FORNECEDOR UM", "21", "20/06/2024", "50",
                                        "0", "0", ""}));
    EXPECT_EQ(l.linhas[3], (QStringList{"20", "1", "11444777000161", "SILVA; FILHOS LTDA", "20",
                                        "30/06/2024", "40", "0", "2", "BANCO"}));
    EXPECT_TRUE(l.fechadas) << "every data line ends with ';'";
    EXPECT_TRUE(l.crlf);
    EXPECT_FALSE(l.quebra_final) << "the last row's line has no break after it";
    // The name holding ';' is quoted; the line without account ends with ";;".
    const QByteArray b = bytes(pagas());
    EXPECT_TRUE(b.contains(";\"SILVA; FILHOS LTDA\";")) << b.toStdString();
    // The first of the two final separators ends the discount's zero and the second closes the
    // empty account field... this row is not the last, so its line break is present.
    EXPECT_TRUE(b.contains("21;2;;FORNECEDOR UM;21;20/06/2024;50;0;0;;\r\n")) << b.toStdString();
}

TEST_F(ExportacaoDuplicatasTest, TheOpenFileWorksEachBalanceBackToTheFinalDate) {
    // Paid off after the final date: open on it, written with that payment.
    const Titulo depois{10};
    // The stored balance is 0, and the 100 paid after 30 June is added back, so the title owed 100
    // on that date.
    titulo({10, 1, 30, QDate(2024, 5, 1), 100, 0});
    pagamento(depois, 1, QDate(2024, 7, 10), 100);
    // Issued on the final date, never paid: one line with empty payment fields.
    titulo({13, 1, 30, QDate(2024, 6, 30), 50, 50});
    // Partly paid before, the rest after: both payments go with it.
    const Titulo partes{14, 1, 40};
    // Only the 40 paid in July counts towards the balance on 30 June: 0 + 40 is still open. Once a
    // title is listed, its earlier payment of 60 is listed too.
    titulo({14, 1, 40, QDate(2024, 6, 1), 100, 0});
    pagamento(partes, 1, QDate(2024, 6, 15), 60);
    pagamento(partes, 2, QDate(2024, 7, 5), 40);
    // Paid after with interest: what the title owed was the payment less the interest.
    const Titulo juros{16, 3};
    // Here 110 was paid including 10 of interest, so 0 + 110 - 10 gives 100 owed on the final
    // date.
    titulo({16, 3, 30, QDate(2024, 5, 1), 100, 0});
    pagamento(juros, 1, QDate(2024, 7, 3), 110, 10, 0, kBanco);
    // Issued after the final date: never written.
    titulo({15, 1, 30, QDate(2024, 7, 1), 100, 100});
    // Settled by the final date, the last row of the query: skipped.
    const Titulo pago{99};
    // Nothing was paid after 30 June, so the balance on that date is the stored 0. The number 99
    // puts the title last in the query, which the check on the final line break depends on.
    titulo({99, 1, 30, QDate(2024, 5, 1), 100, 0});
    pagamento(pago, 1, QDate(2024, 6, 20), 95, 0, 5);
    auto j = abreJanela();
    Driver d(j.get());
    // The initial date plays no part.
    exporta(d, QString(), QStringLiteral("30062024"), true, true);
    EXPECT_EQ(mensagens(), QStringList{sucesso(abertas())});
    const Lido l = le(abertas());
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.cabecalho,
              campos("Nº Duplicata;Parcela;CPF/CNPJ;Nome Fornecedor;Nota Fiscal;Data do Pagamento;"
                     "Valor Pago;Multa/Juros;Descontos"));
    // Rows come by title number, with the two payments of title 14 in date order. The unpaid title
    // 13 still gets a row.
    const QList<QStringList> esperadas = {
        campos("10;1;;FORNECEDOR UM;10;10/07/2024;100;0;0"),
        campos("13;1;;FORNECEDOR UM;13;;;;"),
        {"14", "1", "11.444.777/0001-61", "SILVA; FILHOS LTDA", "14", "15/06/2024", "60", "0", "0"},
        {"14", "1", "11.444.777/0001-61", "SILVA; FILHOS LTDA", "14", "05/07/2024", "40", "0", "0"},
        campos("16;3;;FORNECEDOR UM;16;03/07/2024;110;10;0"),
    };
    EXPECT_EQ(l.linhas, esperadas);
    EXPECT_TRUE(l.fechadas);
    EXPECT_TRUE(l.crlf);
    EXPECT_TRUE(l.quebra_final)
        << "the last row was skipped, so the line before it keeps its break";
}

TEST_F(ExportacaoDuplicatasTest, TheOpenFileEndsWithoutABreakWhenItsLastRowIsWritten) {
    // The reverse of the previous test: the skipped title comes first and the written one last, so
    // no line break may follow it.
    titulo({1, 1, 30, QDate(2024, 5, 1), 100, 0});  // settled: skipped
    pagamento({1}, 1, QDate(2024, 6, 1), 100);
    titulo({2, 1, 30, QDate(2024, 5, 1), 80, 80});
    auto j = abreJanela();
    Driver d(j.get());
    exporta(d, QStringLiteral("01012024"), QStringLiteral("30062024"), true);
    // After the second "2" come five separators: one ends that field and the other four close the
    // empty date, amount, interest and discount.
    EXPECT_EQ(bytes(abertas()), kCabecalhoAbertas + "2;1;;FORNECEDOR UM;2;;;;;");
}

TEST_F(ExportacaoDuplicatasTest, EveryTitleSettledByTheFinalDateLeavesTheHeaderAlone) {
    titulo({1, 1, 30, QDate(2024, 5, 1), 100, 0});
    pagamento({1}, 1, QDate(2024, 6, 1), 100);
    titulo({2, 1, 30, QDate(2024, 5, 1), 100, 0});
    // Paid on the final date itself, which counts as settled by it, with 90 in money and 10 in
    // discount covering the 100.
    pagamento({2}, 1, QDate(2024, 6, 30), 90, 0, 10);
    auto j = abreJanela();
    Driver d(j.get());
    exporta(d, QString(), QStringLiteral("30062024"), true);
    // The query did find titles here, and all were skipped afterwards. That still counts as a
    // successful export, unlike a query that returns no row at all.
    EXPECT_EQ(mensagens(), QStringList{sucesso(abertas())});
    EXPECT_EQ(bytes(abertas()), kCabecalhoAbertas);
}

// Amounts are plain numbers with a decimal comma whatever the machine's locale.
TEST_F(ExportacaoDuplicatasTest, AmountsTakeTheDecimalCommaUnderAnyLocale) {
    // 1234567.89 is large enough to reveal a grouping separator or a switch to exponent notation,
    // and 0.1 a lost leading zero.
    pago({5}, QDate(2024, 6, 10), 1234.5, 1234567.89, 0.1);
    // The default locale belongs to the whole process. The constructor of QLocale copies the
    // current default, and the destructor puts it back however the test ends, so later tests are
    // not affected. It has to be declared before the first setDefault.
    struct Volta {
        QLocale antes;
        ~Volta() { QLocale::setDefault(antes); }
    } volta;
    static const QLocale kLocais[] = {QLocale::c(),
                                      QLocale(QLocale::English, QLocale::UnitedStates),
                                      QLocale(QLocale::Portuguese, QLocale::Brazil)};
    auto j = abreJanela();
    Driver d(j.get());
    for (const QLocale& local : kLocais) {
        SCOPED_TRACE(local.name().toStdString());
        QLocale::setDefault(local);
        exporta(d, QStringLiteral("10062024"), QStringLiteral("10062024"));
        EXPECT_EQ(bytes(pagas("10062024_10062024")),
                  kCabecalhoPagas + "5;1;;FORNECEDOR UM;5;10/06/2024;1234,5;1234567,89;0,1;CAIXA;");
    }
}

TEST_F(ExportacaoDuplicatasTest, TheSameExportTwiceOverwritesTheFile) {
    pago({7}, QDate(2024, 6, 10), 60);
    pagamento({7}, 2, QDate(2024, 6, 11), 40);
    auto j = abreJanela();
    Driver d(j.get());
    exporta(d, QStringLiteral("01062024"), QStringLiteral("30062024"));
    ASSERT_EQ(le(pagas()).linhas.size(), 2);
    // With one row fewer, the second file is shorter than the first, so anything left over from
    // the first would show in the byte comparison.
    executa("DELETE FROM MOV_IT_CONTAS_PAGAR WHERE NUMERO = 7 AND SEQ = 2");
    exporta(d, QStringLiteral("01062024"), QStringLiteral("30062024"));
    // The messages were not read between the two exports, so both are waiting here.
    EXPECT_EQ(mensagens(), (QStringList{sucesso(pagas()), sucesso(pagas())}));
    EXPECT_EQ(bytes(pagas()), kCabecalhoPagas + "7;1;;FORNECEDOR UM;7;10/06/2024;60;0;0;CAIXA;");
}

// The file is named from the dates read, not from the text as typed.
TEST_F(ExportacaoDuplicatasTest, TheFileNameTakesTheDigitsOfTheDatesRead) {
    pago({8}, QDate(2024, 6, 3), 10);
    auto j = abreJanela();
    Driver d(j.get());
    // The texts have a day or month of a single digit and are read as 01/06/2024 and 03/06/2024,
    // so the name gets both padded to two digits.
    exporta(d, QStringLiteral("1/062024"), QStringLiteral("3/6/2024"));
    EXPECT_EQ(mensagens(), QStringList{sucesso(pagas("01062024_03062024"))});
    EXPECT_TRUE(QFileInfo::exists(pagas("01062024_03062024")));
}

TEST_F(ExportacaoDuplicatasTest, ADateMissingOrInvalidIsRefusedAndNothingIsWritten) {
    // A payment inside June exists, so a refusal below can only come from the dates and not from
    // an empty result.
    pago({9}, QDate(2024, 6, 3), 10);
    struct Caso {
        const char* inicial;
        const char* final_;
        bool retroativo;
        const char* mensagem;
        const char* foco;
    };
    // Covers dates left empty, complete but not in the calendar (31 February, 32 June) and cut
    // short (30/06 without a year). The open variant appears only with a bad final date.
    static const Caso kCasos[] = {
        {"", "30062024", false, "Data Inicial não Informado ou Inválido. Verifique...",
         "edtdata_inicial_emissao"},
        {"31022024", "30062024", false, "Data Inicial não Informado ou Inválido. Verifique...",
         "edtdata_inicial_emissao"},
        {"01062024", "", false, "Data Final não Informado ou Inválido. Verifique...",
         "edtdata_final_emissao"},
        {"01062024", "32062024", false, "Data Final não Informado ou Inválido. Verifique...",
         "edtdata_final_emissao"},
        {"01062024", "", true, "Data Final não Informado ou Inválido. Verifique...",
         "edtdata_final_emissao"},
        {"01062024", "3006", true, "Data Final não Informado ou Inválido. Verifique...",
         "edtdata_final_emissao"},
    };
    auto j = abreJanela();
    Driver d(j.get());
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(std::string(c.inicial) + " / " + c.final_ +
                     (c.retroativo ? " open" : " paid"));
        exporta(d, QString::fromUtf8(c.inicial), QString::fromUtf8(c.final_), c.retroativo);
        EXPECT_EQ(mensagens(),
                  QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(c.mensagem)});
        // The focus must land on the edit at fault, so that the user can correct it at once.
        EXPECT_EQ(d.focado(), QString::fromLatin1(c.foco));
        EXPECT_FALSE(QFileInfo::exists(site_)) << "nothing written, not even the folder";
    }
}

TEST_F(ExportacaoDuplicatasTest, NothingToExportIsSaidAndWritesNothing) {
    // One title has to be missed by both variants: its payment on 2 July lies after the period,
    // and its issue on 1 July lies after the final date.
    pago({11, 1, 30, QDate(2024, 7, 1)}, QDate(2024, 7, 2), 10);
    auto j = abreJanela();
    Driver d(j.get());
    for (bool retroativo : {false, true}) {
        SCOPED_TRACE(retroativo ? "open" : "paid");
        exporta(d, QStringLiteral("01062024"), QStringLiteral("30062024"), retroativo);
        EXPECT_EQ(mensagens(),
                  QStringList{QStringLiteral(
                      "Atenção: Deve existir pelo menos um registro para realizar a exportação!")});
        EXPECT_FALSE(QFileInfo::exists(site_));
    }
}

// Both variants make the company's folder when it is missing; one that cannot be made is said.
TEST_F(ExportacaoDuplicatasTest, TheFolderIsMadeWhenMissingAndAFolderThatCannotBeIsSaid) {
    // This title serves both variants: the payment on 3 June puts it in the paid file, and its
    // balance, still 100 by default, keeps it open on 30 June.
    pago({12}, QDate(2024, 6, 3), 10);
    auto j = abreJanela();
    Driver d(j.get());
    // The parent folder is missing as well. The export makes only the last level, so this path
    // fails, and the check below confirms that no parent was created on the way.
    const QString semPai = dir_.path() + QStringLiteral("/falta/site");
    for (bool retroativo : {false, true}) {
        SCOPED_TRACE(retroativo ? "open" : "paid");
        pasta(semPai);
        exporta(d, QStringLiteral("01062024"), QStringLiteral("30062024"), retroativo);
        EXPECT_EQ(mensagens(),
                  QStringList{QStringLiteral("Atenção: Ocorreu um erro ao criar o diretório: ") +
                              semPai + QStringLiteral(". Verifique...")});
        EXPECT_FALSE(QFileInfo::exists(dir_.path() + QStringLiteral("/falta")));
        pasta(QString());
        exporta(d, QStringLiteral("01062024"), QStringLiteral("30062024"), retroativo);
        EXPECT_EQ(mensagens(),
                  QStringList{QStringLiteral(
                      "Atenção: O diretório de criação do arquivo não existe.\rVerifique nas "
                      "configurações do sistema o campo: \"Diretório de Exportação do Arquivo de "
                      "Produtos do Site\".")});
        pasta(site_);
        // On the first turn there is no folder yet, and removeRecursively returns true for a
        // missing one. On the second it removes the folder made for the paid file, so the open
        // variant has to create it again.
        ASSERT_TRUE(QDir(site_).removeRecursively());
        exporta(d, QStringLiteral("01062024"), QStringLiteral("30062024"), retroativo);
        const QString arquivo = retroativo ? abertas() : pagas();
        EXPECT_EQ(mensagens(), QStringList{sucesso(arquivo)});
        EXPECT_TRUE(QFileInfo(arquivo).isFile());
    }
}

// A file that cannot be written is said, and the one of an earlier export stays as it was.
TEST_F(ExportacaoDuplicatasTest, AFileThatCannotBeWrittenIsSaidAndNothingIsReported) {
    pago({13}, QDate(2024, 6, 3), 10);
    // A directory of the same name blocks the write whatever rights the user running the tests
    // has, which file permissions would not do for an administrator.
    ASSERT_TRUE(QDir().mkpath(pagas()));  // a folder where the file should go
    auto j = abreJanela();
    Driver d(j.get());
    exporta(d, QStringLiteral("01062024"), QStringLiteral("30062024"));
    // The list must hold the error alone: a success message after a failed write would make it
    // longer and fail the comparison.
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Atenção: Ocorreu um erro ao gravar o arquivo: ") +
                          pagas() + QStringLiteral(". Verifique...")});
    EXPECT_TRUE(QFileInfo(pagas()).isDir());
}

}  // namespace exportacao_duplicatas_teste
}  // namespace zx::test
