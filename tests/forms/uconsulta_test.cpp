// The input prompt's kinds of value, as tables.

#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "forms/uconsulta.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QTest>

namespace zx {
namespace {

// A row either succeeds, with an empty mensagem and resposta as the expected text, or is refused,
// and then resposta is not compared at all. Only mensagem is decoded as UTF-8. The other strings
// go through fromLatin1, so an accented letter in them would arrive as two wrong characters.
struct Caso {
    const char* tipo;
    int tamanho;
    const char* inicial;
    const char* digitado;
    const char* resposta;   // texto_retorno afterwards
    const char* mensagem;   // shown at OK, empty for none
};

// Size 0 sets no limit: the 13 letters pass whole, while size 10 cuts them to "ABCDEFGHIJ". The
// cnpj rows go by digit count first: 13 digits are neither a C.P.F. (11) nor a C.N.P.J. (14), and
// "11144477736" has the right length but a wrong last check digit.
const Caso kCasos[] = {
    {"ftInteger", 0, "", "007", "7", ""},
    {"ftInteger", 0, "", "", "", "Atenção: Código Inválido. Verifique..."},
    {"ftDate", 0, "", "12102", "", "Atenção: Data Inválida. Verifique..."},
    {"ftDate", 0, "", "12102026", "12/10/2026", ""},
    {"placa", 7, "", "abcd", "ABC-D", ""},
    {"ftString", 10, "", "abcdefghijklm", "ABCDEFGHIJ", ""},
    {"ftString", 0, "", "abcdefghijklm", "ABCDEFGHIJKLM", ""},
    {"cnpj", 18, "", "1234567890123", "", "Atenção: C.N.P.J.  ou  C.P.F.  inválido.  Verifique..."},
    {"cnpj", 18, "", "11144477735", "111.444.777-35", ""},
    {"cnpj", 18, "", "11144477736", "", "Atenção: C.P.F.  inválido.  Verifique..."},
    {"plano contas", 0, "", "0101", "01.01", ""},
    // Keys the kind does not take are dropped, with a beep.
    {"ftInteger", 0, "", "0a7-b", "7", ""},
    {"ftDate", 0, "", "1a2b1x02026", "12/10/2026", ""},
    {"preco venda", 0, "", "1a2,5x", "12,5", ""},
    {"natureza operacao", 8, "", "510201", "5.102.01", ""},
    {"lista servico", 5, "", "0101", "01.01", ""},
    {"estrutura produto", 0, "", "9010203", "901.020.3", ""},
    {"ftString", 0, "", "a-b/1", "A-B/1", ""},
};

TEST(TfrmConsultaTest, EachKindFiltersSeparatesAndChecks) {
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.digitado);
        // The prompt's inputs are globals, so all four are set before it is built, and each row
        // overwrites what the row before left in them.
        tipo_campo_consulta = QString::fromLatin1(c.tipo);
        tamanho_campo_consulta = c.tamanho;
        titulo_campo_consulta = QStringLiteral("Campo");
        texto_retorno = QString::fromLatin1(c.inicial);
        TfrmConsulta prompt;
        test::Driver d(&prompt);
        // The keys go one by one to the edit itself, so its filter meets each character, including
        // those it has to drop.
        QTest::keyClicks(prompt.findChild<QWidget*>(QStringLiteral("edtprocura")), QString::fromLatin1(c.digitado));
        d.tecla(Qt::Key_Return);
        const QStringList m = test::mensagens();
        if (*c.mensagem) {
            EXPECT_EQ(m, QStringList{QString::fromUtf8(c.mensagem)});
            EXPECT_TRUE(prompt.isVisible());
            // A refused value must not reach the caller: texto_retorno still holds what it had
            // before the prompt opened.
            EXPECT_EQ(texto_retorno, QString::fromLatin1(c.inicial));
        } else {
            EXPECT_EQ(m, QStringList());
            EXPECT_FALSE(prompt.isVisible());
            EXPECT_EQ(texto_retorno, QString::fromLatin1(c.resposta));
        }
    }
}

// The edit has taken more letters by the time Esc comes, yet texto_retorno stays "A": typing alone
// does not write to it.
TEST(TfrmConsultaTest, EscKeepsTheFirstCharacterTheLookupPassed) {
    tipo_campo_consulta = QStringLiteral("ftString");
    tamanho_campo_consulta = 50;
    texto_retorno = QStringLiteral("A");
    TfrmConsulta prompt;
    test::Driver d(&prompt);
    QTest::keyClicks(prompt.findChild<QWidget*>(QStringLiteral("edtprocura")), QStringLiteral("BC"));
    d.tecla(Qt::Key_Escape);
    EXPECT_EQ(texto_retorno, QStringLiteral("A"));
}

// The edit's case follows the title; a date's Backspace removes what was typed, while a
// separator kind's Backspace first puts the separator its length calls for.
TEST(TfrmConsultaTest, TheTitleSetsTheCaseAndBackspaceSeparatesOnlyOutsideDates) {
    struct CasoTecla {
        const char* tipo;
        const char* titulo;
        const char* antes;        // typed before the Backspace
        const char* depois;       // typed after it
        const char* mostrado;     // the edit's text at the end
    };
    // In the date row Backspace turns "12" into "1", and "3" makes "13". In the placa row "ABC"
    // first becomes "ABC-", so Backspace takes only the hyphen and "ABC" stays.
    const CasoTecla casos[] = {
        {"ftString", "E-mail", "Vendas@Loja", "", "vendas@loj"},
        {"ftString", "Nome", "Vendas", "", "VENDA"},
        {"ftDate", "Data", "12", "3", "13"},
        {"placa", "Placa", "ABC", "", "ABC"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.titulo);
        tipo_campo_consulta = QString::fromLatin1(c.tipo);
        tamanho_campo_consulta = 0;
        titulo_campo_consulta = QString::fromLatin1(c.titulo);
        texto_retorno.clear();
        TfrmConsulta prompt;
        test::Driver d(&prompt);
        auto* edit = prompt.findChild<QWidget*>(QStringLiteral("edtprocura"));
        QTest::keyClicks(edit, QString::fromLatin1(c.antes));
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, QString::fromLatin1(c.depois));
        EXPECT_EQ(d.texto(QStringLiteral("edtprocura")), QString::fromLatin1(c.mostrado));
        // Esc leaves without the checks made at OK, which would refuse an unfinished date such as
        // "13".
        d.tecla(Qt::Key_Escape);
    }
}

}  // namespace
}  // namespace zx
