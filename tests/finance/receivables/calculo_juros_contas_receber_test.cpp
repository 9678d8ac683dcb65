// The future-date interest dialog: its checks, the administrator's password for a rate other
// than the company's, and what it hands back.

#include "app/registro_telas.h"
#include "app/usenha_prevencao.h"
#include "common/janelas_compartilhadas.h"
#include "common/uglobal.h"
#include "finance/receivables/fixture_receber.h"

#include <gtest/gtest.h>

namespace zx::test {
namespace calculo_juros {

// Drives the future-date interest dialog through scripted windows and checks what it leaves in two
// globals. data_pagamento and valor_juros_calculado are both the dialog's input and its output, so
// a test sets them, opens the dialog, and reads the same two afterwards to tell acceptance from
// refusal. calcula wraps that round trip, including the password window that can open while OK is
// being handled. Tests that need another way out, such as Esc, open the dialog themselves.
const char* const kSenhaAdministrador = "Modelo-de-Teste-1";

class CalculoJurosTest : public ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        // The hook is a global, so it is set for this fixture alone: here the password window
        // really runs, and TearDown clears the hook again before the base fixture is taken down.
        mostra_senha_prevencao = executa_senha_prevencao;
    }
    void TearDown() override {
        mostra_senha_prevencao = nullptr;
        ContasReceberTest::TearDown();
    }
    // Opens the dialog on 20/06/2024 at `taxa`, types the date and rate, presses OK and, when
    // the password window opens, types `senha` (empty: leaves it). Answers the windows opened.
    QStringList calcula(double taxa, const QString& data, const QString& percentual, const char* senha,
                        bool* aberta = nullptr) {
        // Both globals must be set before abreTela, because the dialog fills its boxes from them
        // as it opens. Setting them on every call also keeps the rows of a table test independent
        // of each other.
        data_pagamento = kHoje;
        valor_juros_calculado = taxa;
        // Reading the messages also empties the list, so what a test reads after this call came
        // from this dialog alone.
        mensagens();
        QStringList internas;
        comJanelas([] { abreTela(QStringLiteral("frmmov_contas_receber_calculo_juros"), nullptr); },
                          {[&](Driver& d) {
                              d.digita(QStringLiteral("edtdata_futura"), data);
                              d.digita(QStringLiteral("edtpercentual_juros"), percentual);
                              // The password window opens while the click on OK is still running,
                              // so the click needs a comJanelas of its own, nested in the outer
                              // one. Its list holds just the windows opened by OK, not the dialog
                              // itself.
                              internas = comJanelas([&] { d.clica(QStringLiteral("btnok")); },
                                         {[&](Driver& s) {
                                             if (*senha) {
                                                 s.digita(QStringLiteral("edtsenha"), QString::fromLatin1(senha));
                                                 s.clica(QStringLiteral("btnok"));
                                             }
                                         }});
                              // Visibility has to be read here, after OK and while the script
                              // still has the dialog: still visible means the dialog refused the
                              // input, hidden means it accepted it.
                              if (aberta) {
                                  *aberta = d.janela()->isVisible();
                              }
                          }});
        return internas;
    }
};

TEST_F(CalculoJurosTest, ShowsTheCallersDateAndRateAndHandsBackWhatWasTyped) {
    data_pagamento = kHoje;
    valor_juros_calculado = 2;
    comJanelas([] { abreTela(QStringLiteral("frmmov_contas_receber_calculo_juros"), nullptr); },
               {[](Driver& d) {
                   EXPECT_EQ(d.texto(QStringLiteral("edtdata_futura")), QStringLiteral("20/06/2024"));
                   EXPECT_EQ(d.texto(QStringLiteral("edtpercentual_juros")), QStringLiteral("2,00"));
                   d.digita(QStringLiteral("edtdata_futura"), QStringLiteral("30/06/2024"));
                   // The decimal separator is a comma: the text 3,5 must come back as the number
                   // 3.5.
                   d.digita(QStringLiteral("edtpercentual_juros"), QStringLiteral("3,5"));
                   d.clica(QStringLiteral("btnok"));
               }});
    EXPECT_EQ(data_pagamento, QDate(2024, 6, 30));
    EXPECT_DOUBLE_EQ(valor_juros_calculado, 3.5);

    // The second opening starts from what the first one stored, 30/06/2024 and 3.5, so those are
    // the values that must survive Esc after other ones have been typed.
    comJanelas([] { abreTela(QStringLiteral("frmmov_contas_receber_calculo_juros"), nullptr); },
               {[](Driver& d) {
                   d.digita(QStringLiteral("edtdata_futura"), QStringLiteral("01/07/2024"));
                   d.digita(QStringLiteral("edtpercentual_juros"), QStringLiteral("9"));
                   d.tecla(Qt::Key_Escape);
               }});
    EXPECT_EQ(data_pagamento, QDate(2024, 6, 30)) << "Esc changes nothing";
    EXPECT_DOUBLE_EQ(valor_juros_calculado, 3.5);
}

TEST_F(CalculoJurosTest, ABadDateOrANegativeRateIsRefusedAndTheWindowStays) {
    struct Caso {
        const char* data;
        const char* percentual;
        const char* mensagem;
    };
    // Each row spoils one field and keeps the other valid, so the message shows which check
    // refused it. 31/02/2024 has the form of a date but is no calendar day; "dois" fails as a
    // number and is quoted back, while -1,00 is a number and fails on its sign.
    const Caso casos[] = {
        {"31/02/2024", "2,00", "Data não Informado ou Inválido. Verifique..."},
        {"00/00/0000", "2,00", "Data não Informado ou Inválido. Verifique..."},
        {"30/06/2024", "-1,00", "Percentual do Juros não pode ser Negativo. Verifique..."},
        {"30/06/2024", "dois", "'dois' não é um valor numérico válido. Verifique..."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        bool aberta = false;
        calcula(2, QString::fromUtf8(c.data), QString::fromUtf8(c.percentual), "", &aberta);
        // Joining with "|" makes this a check on the whole list: a second message would lengthen
        // the text and fail the comparison.
        EXPECT_EQ(mensagens().join(u'|'), QStringLiteral("Atenção: ") + QString::fromUtf8(c.mensagem));
        EXPECT_TRUE(aberta);
        // kHoje and 2 are what calcula put in before opening, so a refusal must leave both globals
        // untouched, the valid field included.
        EXPECT_EQ(data_pagamento, kHoje);
        EXPECT_DOUBLE_EQ(valor_juros_calculado, 2);
    }
}

// A rate of more decimals than the box shows, left as it was, goes back as it came, not as the
// text in cents.
TEST_F(CalculoJurosTest, ARateLeftAsShownGoesBackUnrounded) {
    data_pagamento = kHoje;
    valor_juros_calculado = 1.995;
    comJanelas([] { abreTela(QStringLiteral("frmmov_contas_receber_calculo_juros"), nullptr); },
               {[](Driver& d) {
                   EXPECT_EQ(d.texto(QStringLiteral("edtpercentual_juros")), QStringLiteral("2,00"));
                   // Changing just the date proves that OK stored something while the rate box was
                   // left alone. Reading the rate back from the box would give 2.0, not 1.995, and
                   // the last check would fail.
                   d.digita(QStringLiteral("edtdata_futura"), QStringLiteral("30/06/2024"));
                   d.clica(QStringLiteral("btnok"));
               }});
    EXPECT_EQ(data_pagamento, QDate(2024, 6, 30));
    EXPECT_DOUBLE_EQ(valor_juros_calculado, 1.995);
}

// The company's rate is 2 %; with the switch on, any other typed rate needs the password.
TEST_F(CalculoJurosTest, ARateOtherThanTheCompanysNeedsTheAdministratorsPassword) {
    // pede and guarda are separate because the password window can open and the input still be
    // refused. The typed rate is compared with the company's 2 %, not with the rate shown: a
    // customer shown 0 who keeps 0,00 is asked for the password, and one shown 0 who types 2 is
    // not.
    struct Caso {
        const char* nome;
        bool chave;          // USA_SENHA_ALTERACAO_TAXA_JUROS "2"
        double mostrada;     // the rate the caller shows
        const char* typed;   // typed rate
        const char* senha;   // typed password ("" leaves the window)
        bool pede;           // the password window opened
        bool guarda;         // date and rate stored
    };
    // clang-format off
    const Caso casos[] = {
        {"switch off: any rate", false, 2, "3,00", "", false, true},
        {"the company's rate needs none", true, 2, "2,00", "", false, true},
        {"an exempt customer typing the company's rate needs none", true, 0, "2", "", false, true},
        {"an exempt customer keeping 0 needs it", true, 0, "0,00", kSenhaAdministrador, true, true},
        {"another rate with the password", true, 2, "3,00", kSenhaAdministrador, true, true},
        {"another rate, password window left", true, 2, "3,00", "", true, false},
        {"another rate, wrong password", true, 2, "3,00", "errada", true, false},
        {"2,004 rounds to the company's 2,00", true, 2, "2,004", "", false, true},
    };
    // clang-format on
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The switch is written for both outcomes, '1' for off, so a row never inherits the
        // setting of the row before it.
        empresa(c.chave ? "USA_SENHA_ALTERACAO_TAXA_JUROS = '2'" : "USA_SENHA_ALTERACAO_TAXA_JUROS = '1'");
        bool aberta = false;
        const QStringList janelas = calcula(c.mostrada, QStringLiteral("30/06/2024"), QString::fromUtf8(c.typed),
                                            c.senha, &aberta);
        // The joined names must match exactly: an empty text means OK opened no window, and a
        // password window opened twice would give two names and fail.
        EXPECT_EQ(janelas.join(u','), c.pede ? QStringLiteral("frmsenha_prevencao") : QString());
        EXPECT_EQ(aberta, !c.guarda) << "refused: the window stays open";
        EXPECT_EQ(data_pagamento, c.guarda ? QDate(2024, 6, 30) : kHoje);
        if (c.guarda) {
            EXPECT_NEAR(valor_juros_calculado, QString::fromUtf8(c.typed).replace(u',', u'.').toDouble(), 1e-9);
        } else {
            // After a refusal the global still holds the rate the caller showed, even though the
            // box holds another.
            EXPECT_DOUBLE_EQ(valor_juros_calculado, c.mostrada);
        }
        mensagens();
    }
}

}  // namespace calculo_juros
}  // namespace zx::test
