// Payment forms and the technical-intervention password dialog, on a fresh installation.

#include "common/janelas_compartilhadas.h"
#include "common/uglobal.h"
#include "database/schema/senha_hash.h"
#include "registrations/acesso/senha_intervencao_tecnica.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace zx {
namespace {

using test::CadastroTest;
using test::Driver;

// Both saves happen in one window: the first click finds no kind and must leave the table empty,
// the second follows with the missing box filled. test::mensagens() has to empty its list when
// read, because the refusal seen after the first click is no longer there after the second.
TEST_F(CadastroTest, APaymentFormIsSavedOnlyWithItsSettlementKind) {
    auto j = abre(QStringLiteral("frmcad_forma_pagamento"));
    Driver d(j.get());
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("dinheiro"));
    d.clica(QStringLiteral("btngravar"));
    const QStringList vistas = test::mensagens();
    ASSERT_EQ(vistas.size(), 1);
    EXPECT_TRUE(vistas[0].contains(QStringLiteral("Tipo da Baixa não informado"))) << vistas[0].toStdString();
    EXPECT_EQ(d.focado(), QStringLiteral("cbtipo_baixa"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_FORMA_PAGAMENTO")), QStringList{QStringLiteral("0")});

    test::escolhe(d, QStringLiteral("cbtipo_baixa"), 1);
    d.digita(QStringLiteral("edttarifa_receber"), QStringLiteral("2.5"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // The row shows what the form adds to the typing: "dinheiro" is stored in capitals, the second
    // entry of the kind list is stored as its text and not as an index, and INATIVO gets 1
    // although the test never sets it.
    EXPECT_EQ(linhas(QStringLiteral("SELECT EMPRESA, DESCRICAO, TIPO_BAIXA, TARIFA_RECEBER, INATIVO FROM "
                                    "CAD_FORMA_PAGAMENTO")),
              QStringList{QStringLiteral("1|DINHEIRO|Contábil|2.5|1")});
}

// Entering the fee by a click selects its whole text, so what is typed replaces it.
TEST_F(CadastroTest, ClickingIntoThePaymentFormsFeeSelectsItWhole) {
    auto j = abre(QStringLiteral("frmcad_forma_pagamento"));
    Driver d(j.get());
    d.digita(QStringLiteral("edttarifa_receber"), QStringLiteral("2.5"));
    // Focus has to leave the fee box first, so that the click below enters it anew instead of
    // landing in a box that is already active.
    d.foca(QStringLiteral("edtdescricao"));
    auto* tarifa = d.controle<QLineEdit>(QStringLiteral("edttarifa_receber"));
    // The click lands 4 pixels from the right edge at half height. An ordinary click would only
    // place the cursor there, so a selection found afterwards comes from the form's own handling.
    QTest::mouseClick(tarifa, Qt::LeftButton, {}, QPoint(tarifa->width() - 4, tarifa->height() / 2));
    // Queued events must run before the selection is read, since it may be made after the click
    // itself has been handled.
    QCoreApplication::processEvents();
    ASSERT_EQ(d.focado(), QStringLiteral("edttarifa_receber"));
    // Without this check an empty box would pass the next comparison, as an empty selection equals
    // an empty text.
    EXPECT_FALSE(tarifa->text().isEmpty());
    EXPECT_EQ(tarifa->selectedText(), tarifa->text());
    QTest::keyClick(tarifa, Qt::Key_3);
    EXPECT_EQ(tarifa->text(), QStringLiteral("3"));
}

// Below the highest code of the whole table plus one a typed code is kept; from there on the
// generator gives the key.
TEST_F(CadastroTest, ATypedPaymentFormCodeIsKeptBelowTheTablesHighest) {
    // The highest code belongs to company 2 while the forms below are saved in company 1. This
    // proves the limit is taken over the whole table: 10 + 1 = 11.
    executa("INSERT INTO CAD_FORMA_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, TIPO_BAIXA, INATIVO) "
            "VALUES (2, 10, 'OUTRA EMPRESA', 'Financeiro', '1')");
    {
        auto w = abre(QStringLiteral("frmcad_forma_pagamento"));  // its generator is made on first use
        Driver dw(w.get());
    }
    // At 40 the generator's next key is 41, far from any typed code, so a generated key can't be
    // mistaken for a kept one. The statement must follow the block above, because the generator
    // doesn't exist until the window has been opened.
    executa("SET GENERATOR CAD_FORMA_PAGAMENTO_001 TO 40");
    struct Caso {
        const char* digitado;
        const char* gravado;
    };
    // With the limit at 11, 5 is kept, and 10 is kept too even though company 2 already uses it.
    // 11 reaches the limit and becomes 41. The first two saves don't raise the highest code, so
    // the limit is still 11 for the third.
    for (const Caso& c : {Caso{"5", "5"}, Caso{"10", "10"}, Caso{"11", "41"}}) {
        SCOPED_TRACE(c.digitado);
        auto j = abre(QStringLiteral("frmcad_forma_pagamento"));
        Driver d(j.get());
        d.digita(QStringLiteral("edtcadastro"), QString::fromLatin1(c.digitado));
        // The description carries the typed code, so the query can find the row whichever key it
        // was given.
        d.digita(QStringLiteral("edtdescricao"), QStringLiteral("CARTAO ") + QLatin1String(c.digitado));
        test::escolhe(d, QStringLiteral("cbtipo_baixa"), 0);
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(test::mensagens(), QStringList());
        EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO FROM CAD_FORMA_PAGAMENTO WHERE EMPRESA = 1 AND "
                                        "DESCRICAO = 'CARTAO %1'")
                             .arg(QLatin1String(c.digitado))),
                  QStringList{QString::fromLatin1(c.gravado)});
    }
}

// The dialog as its callers see it: the flag after it closes.
bool senhaDigitada(const QStringList& tentativas, bool fechaComEsc) {
    senha_prevencao_confirmada = true;  // whatever came before does not count
    registra_senha_intervencao_tecnica();
    bool confirmou = false;
    // The confirmation call gives its result only when the dialog is done, so the steps to play
    // inside it are handed over beforehand as a script.
    test::comJanelas([&] { confirmou = confirma_senha_intervencao_tecnica(); },
                     {[&](Driver& s) {
                         // The flag was set to true above, so finding it false here shows that the
                         // call clears it before any password is typed.
                         EXPECT_FALSE(senha_prevencao_confirmada);
                         for (const QString& t : tentativas) {
                             s.digita(QStringLiteral("edtsenha"), t);
                             s.clica(QStringLiteral("btnok"));
                             // The dialog closes by itself on a right password or when the tries
                             // run out. The rest of the list is then left untyped, so a case may
                             // hold more entries than the dialog takes.
                             if (!s.janela()->isVisible()) {
                                 return;
                             }
                         }
                         // Reached only while the dialog is still open after the last entry;
                         // without Esc a refused password would leave it waiting.
                         if (fechaComEsc) {
                             s.tecla(Qt::Key_Escape);
                         }
                     }});
    return confirmou;
}

// The installation's technical password, mixed-case and longer than the old 15-character box.
const QString kTecnica = QStringLiteral("Senha-Tecnica-Longa-9");

TEST_F(CadastroTest, TheInterventionPasswordGivesThreeTries) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("seguranca.conf"));
    // The QSettings object is a temporary: it is destroyed at the end of this statement and writes
    // the file then, before the dialog reads it.
    QSettings(arquivo, QSettings::IniFormat)
        .setValue(QStringLiteral("Intervencao/Senha"), schema::geraHashSenha(kTecnica, 1000));
    // The variable leads the password check to this test's own file, so it must be set before the
    // dialog opens.
    qputenv("ZX_SECURITY_SETTINGS", arquivo.toUtf8());
    struct Caso {
        const char* nome;
        QStringList tentativas;
        bool esc;
        bool confirma;
        int avisos;
    };
    // In the second case the capitals and the first 15 characters are each refused with one
    // warning, then the full text passes: two warnings. In the last case three wrong entries give
    // three warnings and the limit a fourth; the right password waiting in fourth place is never
    // typed.
    const Caso casos[] = {
        {"typed as it is", {kTecnica}, false, true, 0},
        {"upper-cased, then cut, then right", {kTecnica.toUpper(), kTecnica.left(15), kTecnica}, false, true, 2},
        {"esc after a wrong one", {QStringLiteral("ERRADA")}, true, false, 1},
        {"three wrong", {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), kTecnica}, false, false, 4},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(senhaDigitada(c.tentativas, c.esc), c.confirma);
        const QStringList vistas = test::mensagens();
        EXPECT_EQ(vistas.size(), c.avisos);
        if (c.avisos == 4) {
            EXPECT_TRUE(vistas.last().contains(QStringLiteral("Você ultrapassou as três tentativas de acesso")));
            EXPECT_TRUE(vistas.last().contains(QStringLiteral("Contate ao Administrador do Sistema da sua Empresa")));
        }
    }
    // The variable belongs to the whole process, and the folder it points into disappears with
    // this test, so later tests must not inherit it.
    qunsetenv("ZX_SECURITY_SETTINGS");
}

// Nothing stored: the default, as its upper-casing box compares it; a stored salted hash replaces
// it (an empty value accepts nothing).
TEST_F(CadastroTest, TheDefaultTechnicalPasswordHoldsUntilTheSettingsStoreOne) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("seguranca.conf"));
    qputenv("ZX_SECURITY_SETTINGS", arquivo.toUtf8());
    const QString invalida =
        QStringLiteral("Atenção: Senha da Intervenção Técnica não Informado ou Inválido. Tente novamente...");
    struct Caso {
        const char* nome;
        QString guardada;  // the password whose hash [Intervencao] Senha holds (null: no key)
        QString digitada;
        bool confirma;
    };
    const Caso casos[] = {
        {"the default", QString(), QStringLiteral("R@ZE6920"), true},
        {"the default in lower case", QString(), QStringLiteral("r@ze6920"), true},
        {"another text", QString(), QStringLiteral("R@ZE6921"), false},
        {"nothing typed", QString(), QString(), false},
        {"the stored one", QStringLiteral("SUPORTE77"), QStringLiteral("SUPORTE77"), true},
        {"the default once one is stored", QStringLiteral("SUPORTE77"), QStringLiteral("R@ZE6920"), false},
        {"an empty value", QStringLiteral(""), QStringLiteral("R@ZE6920"), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts without a file, otherwise the key stored by the case before would still
        // count where none is wanted.
        QFile::remove(arquivo);
        // Null and empty differ here: a null text writes no key at all, an empty one writes the
        // key with an empty value instead of a hash.
        if (!c.guardada.isNull()) {
            QSettings(arquivo, QSettings::IniFormat)
                .setValue(QStringLiteral("Intervencao/Senha"),
                          c.guardada.isEmpty() ? QString() : schema::geraHashSenha(c.guardada, 1000));
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            // The file must hold the hash and not the password itself. The empty case is let
            // through first, because every byte array contains an empty one.
            EXPECT_TRUE(c.guardada.isEmpty() || !f.readAll().contains(c.guardada.toUtf8()));
        }
        // Esc is always allowed here, so a refused entry gives exactly one warning and then the
        // dialog closes; Esc adds no message of its own.
        EXPECT_EQ(senhaDigitada({c.digitada}, true), c.confirma);
        EXPECT_EQ(test::mensagens(), c.confirma ? QStringList() : QStringList{invalida});
    }
    qunsetenv("ZX_SECURITY_SETTINGS");
}

}  // namespace
}  // namespace zx
