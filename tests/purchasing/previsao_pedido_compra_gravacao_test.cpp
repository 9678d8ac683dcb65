// The purchase forecast's save refusing a forecast without its two dates, each in its turn with
// the focus on the field, and the window asking before it drops a forecast never saved.

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "purchasing/fixture_nota_compra.h"
#include "purchasing/umov_previsao_pedido_compra.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>

namespace zx::test {
namespace {

// Drives the forecast window through saves that must fail and checks that nothing reached the
// database. For each missing date the test fills in the rest, presses F10, and compares the
// message, the focused field and the row counts. It then closes the window twice, answering the
// question first with no and then with yes. The global numero_documento outlives a window, so it
// is zeroed before and after the test and again for each case.
class PrevisaoGravacaoTest : public NotaCompraTest {
protected:
    void SetUp() override {
        NotaCompraTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        registra_tela_previsao_pedido_compra();
        numero_documento = 0;
    }
    void TearDown() override {
        numero_documento = 0;
        NotaCompraTest::TearDown();
    }
    QStringList gravadas() {
        // RDB$DATABASE has exactly one row, so both counts come back as a single line such as
        // "0|0".
        return linhas(QStringLiteral("SELECT (SELECT COUNT(*) FROM MOV_PREVISAO_PEDIDO_COMPRA), "
                                     "(SELECT COUNT(*) FROM MOV_IT_PREVISAO_PEDIDO_COMPRA) FROM RDB$DATABASE"));
    }
};

TEST_F(PrevisaoGravacaoTest, EachMissingDateStopsTheSaveOnItsFieldAndAnUnsavedForecastIsAskedAbout) {
    struct Caso {
        const char* nome;
        const char* emissao;
        const char* previsao;
        const char* mensagem;
        const char* foco;
    };
    // The last case leaves both dates out and expects the same message as the first, which fixes
    // the order of the two checks.
    const Caso casos[] = {
        {"no emission date", "", "25/03/2026", "Atenção: Data da Emissão não Informado ou Inválido. Verifique...",
         "edtemissao"},
        {"no invoicing forecast", "10/03/2026", "",
         "Atenção: Data da Previsão de Faturamento não Informado ou Inválido. Verifique...", "edtprevisao_faturamento"},
        {"neither: the emission first", "", "", "Atenção: Data da Emissão não Informado ou Inválido. Verifique...",
         "edtemissao"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        numero_documento = 0;
        std::unique_ptr<QDialog> j = criaTela(QStringLiteral("frmmov_previsao_pedido_compra"));
        ASSERT_NE(j, nullptr);
        Driver d(j.get());
        // A valid supplier is entered and left, so that only the dates can stop the save.
        d.digita(QStringLiteral("edtfornecedor"), QStringLiteral("20"));
        d.foca(QStringLiteral("edtnumero_pedido"));
        // A date typed, or the field emptied as the keyboard does it.
        for (const auto& [campo, data] : {std::pair{"edtemissao", c.emissao}, std::pair{"edtprevisao_faturamento", c.previsao}}) {
            d.digita(QString::fromLatin1(campo), QString::fromLatin1(data));
            if (!*data) {
                d.tecla(Qt::Key_Backspace);
            }
        }
        // Throws away what was recorded while filling in the fields; the comparison below must see
        // the save's message alone.
        mensagens();
        d.tecla(Qt::Key_F10);
        QCoreApplication::processEvents();
        EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(d.focado(), QString::fromLatin1(c.foco));
        // Header and instalments are counted together, so a save that stored only one of them
        // would show as well.
        EXPECT_EQ(gravadas(), QStringList{QStringLiteral("0|0")});
        // Leaving a forecast never saved asks; "Não" keeps it on screen, "Sim" lets it go.
        messages().answers = {false};
        // The answer must be set before this call, since the question is asked while the window is
        // closing.
        j->reject();
        QCoreApplication::processEvents();
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                                   "Confirmação: O Sistema Detectou que a Previsão do Pedido de Compra não foi Salvo.\r\r"
                                   "Desejas Realmente Sair da Tela e Desfazer a Inclusão ?")});
        EXPECT_TRUE(j->isVisible());
        messages().answers = {true};
        j->reject();
        QCoreApplication::processEvents();
        // Empties the list of the second question, so the next case starts with no messages.
        mensagens();
        EXPECT_FALSE(j->isVisible());
        EXPECT_EQ(gravadas(), QStringList{QStringLiteral("0|0")});
    }
}

}  // namespace
}  // namespace zx::test
