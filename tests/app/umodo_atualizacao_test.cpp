#include "app/umodo_atualizacao.h"
#include "app/inicializacao.h"
#include "app/pasta_servidor.h"
#include "app/udm.h"
#include "app/umenu.h"
#include "common/janelas_compartilhadas.h"
#include "common/modo_atualizacao.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "support/janela_teste.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

namespace zx {
namespace {

class ModoAtualizacaoTest : public PastaServidorTest {
protected:
    void SetUp() override {
        PastaServidorTest::SetUp();
        abre_modo_atualizacao(banco());
        entra(1, 1);
    }
    void TearDown() override {
        mostra_senha_intervencao_tecnica = nullptr;
        mostra_aviso_modo_atualizacao = nullptr;
        dispensa_aviso_modo_atualizacao = false;
        PastaServidorTest::TearDown();
    }
    QString flag() {
        db::Statement st(banco(), "SELECT MODO_ATUALIZACAO FROM CAD_EMPRESA WHERE CADASTRO = 1");
        st.execute();
        return st.next() ? st.field(0).asString() : QString();
    }
};

TEST_F(ModoAtualizacaoTest, ARunningWorkstationCountsTenSecondsAndEnds) {
    modo_atualizacao_ativo = false;
    Tfrmmodo_atualizacao aviso;
    aviso.show();  // the first tick runs at once
    EXPECT_EQ(aviso.texto(), QStringLiteral("O sistema será encerrado em: 10s"));
    EXPECT_FALSE(aviso.findChild<QWidget*>(QStringLiteral("lblfechar"))->isVisibleTo(&aviso));
    for (int i = 0; i < 9; ++i) {
        aviso.tmTimer();
    }
    EXPECT_EQ(aviso.texto(), QStringLiteral("O sistema será encerrado em: 1s"));
    EXPECT_FALSE(frmmenu->encerrado());
    aviso.tmTimer();
    EXPECT_TRUE(frmmenu->encerrado());
}

// Only the count ends the ten-second notice: Esc does not leave the user working on, while
// the thirty-second one closes with Esc as with its close label.
TEST_F(ModoAtualizacaoTest, EscEndsOnlyTheNoticeThatMayBeClosed) {
    modo_atualizacao_ativo = false;
    {
        Tfrmmodo_atualizacao aviso;
        test::Driver d(&aviso);
        d.tecla(Qt::Key_Escape);
        EXPECT_TRUE(aviso.isVisible());
        for (int i = 0; i < 10; ++i) {
            aviso.tmTimer();
        }
        EXPECT_TRUE(frmmenu->encerrado());
    }
    modo_atualizacao_ativo = true;
    Tfrmmodo_atualizacao fechavel;
    test::Driver d(&fechavel);
    d.tecla(Qt::Key_Escape);
    EXPECT_FALSE(fechavel.isVisible());
}

// At start-up the notice comes before the main window: the count's end stops the start-up.
TEST_F(ModoAtualizacaoTest, AStartingWorkstationStopsWhenTheCountEnds) {
    modo_atualizacao_ativo = false;
    Tfrmmenu* menu = frmmenu;
    frmmenu = nullptr;
    encerrado_pelo_modo_atualizacao = false;
    {
        Tfrmmodo_atualizacao aviso;
        aviso.show();
        for (int i = 0; i < 9; ++i) {
            aviso.tmTimer();
        }
        EXPECT_FALSE(encerrado_pelo_modo_atualizacao);
        aviso.tmTimer();
        EXPECT_EQ(aviso.result(), QDialog::Rejected);
    }
    frmmenu = menu;
    EXPECT_TRUE(encerrado_pelo_modo_atualizacao);
    encerrado_pelo_modo_atualizacao = false;
}

TEST_F(ModoAtualizacaoTest, TheSwitchingWorkstationCountsThirtyAndStays) {
    modo_atualizacao_ativo = true;
    Tfrmmodo_atualizacao aviso;
    aviso.show();
    EXPECT_EQ(aviso.texto(),
              QStringLiteral("Ativando... Aguarde o encerramento das sessões... 30s"));
    for (int i = 0; i < 30; ++i) {
        aviso.tmTimer();
    }
    EXPECT_EQ(aviso.result(), QDialog::Accepted);
    EXPECT_FALSE(frmmenu->encerrado());
}

TEST_F(ModoAtualizacaoTest, CtrlAWithTheTechnicalPasswordReleasesTheWorkstation) {
    bool aceita = false;
    Tfrmmodo_atualizacao aviso;
    test::Driver d(&aviso);
    auto* relogio = aviso.findChild<QTimer*>();
    ASSERT_NE(relogio, nullptr);
    int senhas = 0;
    mostra_senha_intervencao_tecnica = [&] {
        ++senhas;
        // The countdown waits while the password is asked.
        EXPECT_FALSE(relogio->isActive());
        senha_prevencao_confirmada = aceita;
    };
    d.tecla(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(senhas, 1);
    EXPECT_FALSE(dispensa_aviso_modo_atualizacao);
    EXPECT_TRUE(aviso.isVisible());
    // A refused password resumes the countdown.
    EXPECT_TRUE(relogio->isActive());
    aceita = true;
    d.tecla(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(senhas, 2);
    EXPECT_TRUE(dispensa_aviso_modo_atualizacao);
    EXPECT_FALSE(aviso.isVisible());
}

TEST_F(ModoAtualizacaoTest, TheMenuSwitchWritesTheFlagAndSairSwitchesItOff) {
    int avisos = 0;
    mostra_aviso_modo_atualizacao = [&] { ++avisos; };
    mostra_senha_intervencao_tecnica = [] { senha_prevencao_confirmada = true; };
    frmmenu->executa_entrada(QStringLiteral("mnmodo_atualizacao"));
    EXPECT_EQ(flag(), QStringLiteral("2"));
    EXPECT_TRUE(modo_atualizacao_desta_estacao);
    EXPECT_EQ(avisos, 1);
    EXPECT_TRUE(
        frmmenu->findChild<QLabel*>(QStringLiteral("lblmodo_atualizacao"))->isVisibleTo(frmmenu));
    EXPECT_EQ(frmmenu->acao(QStringLiteral("mnmodo_atualizacao"))->text(),
              QStringLiteral("Desativar Modo Atualização"));
    // This workstation's own poll stays quiet; another one's does not.
    frmmenu->Timer3Timer();
    EXPECT_EQ(avisos, 1);
    modo_atualizacao_desta_estacao = false;
    frmmenu->Timer3Timer();
    EXPECT_EQ(avisos, 2);
    modo_atualizacao_desta_estacao = true;
    frmmenu->mnsairClick();
    EXPECT_EQ(flag(), QStringLiteral("1"));
}

TEST_F(ModoAtualizacaoTest, TheSideBarCloseButtonHaltsAndLeavesUpdateModeOn) {
    mostra_aviso_modo_atualizacao = [] {};
    mostra_senha_intervencao_tecnica = [] { senha_prevencao_confirmada = true; };
    frmmenu->executa_entrada(QStringLiteral("mnmodo_atualizacao"));
    ASSERT_EQ(flag(), QStringLiteral("2"));
    int paradas = 0;
    Tfrmmenu::termina_processo = [&] { ++paradas; };
    frmmenu->botao(QStringLiteral("sbsair"))->click();
    Tfrmmenu::termina_processo = nullptr;
    EXPECT_EQ(paradas, 1);
    EXPECT_EQ(flag(), QStringLiteral("2"));
    EXPECT_FALSE(frmmenu->encerrado());  // no ordinary leaving: the process halts at once
}

// A write the database refuses switches nothing: the others were not told, so this workstation
// says so and shows the mode as it was.
TEST_F(ModoAtualizacaoTest, ASwitchTheDatabaseRefusesIsToldAndShowsNothingSwitched) {
    executa("CREATE EXCEPTION ZX_TESTE_MODO 'modo recusado pelo teste'");
    executa("CREATE TRIGGER ZX_TESTE_MODO FOR CAD_EMPRESA BEFORE UPDATE POSITION 0 AS BEGIN "
            "IF (NEW.MODO_ATUALIZACAO IS DISTINCT FROM OLD.MODO_ATUALIZACAO) THEN "
            "EXCEPTION ZX_TESTE_MODO; END");
    int avisos = 0;
    mostra_aviso_modo_atualizacao = [&] { ++avisos; };
    mostra_senha_intervencao_tecnica = [] { senha_prevencao_confirmada = true; };
    test::mensagens();
    frmmenu->executa_entrada(QStringLiteral("mnmodo_atualizacao"));
    EXPECT_EQ(flag(), QStringLiteral("1"));
    EXPECT_FALSE(modo_atualizacao_ativo);
    EXPECT_FALSE(modo_atualizacao_desta_estacao);
    EXPECT_EQ(avisos, 0);
    EXPECT_FALSE(
        frmmenu->findChild<QLabel*>(QStringLiteral("lblmodo_atualizacao"))->isVisibleTo(frmmenu));
    EXPECT_EQ(frmmenu->acao(QStringLiteral("mnmodo_atualizacao"))->text(),
              QStringLiteral("Ativar Modo Atualização"));
    const QStringList vistas = test::mensagens();
    ASSERT_EQ(vistas.size(), 1) << vistas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(vistas.front().contains(
        QStringLiteral("Não foi possível gravar o Modo Atualização. Nada foi alterado.")))
        << vistas.front().toStdString();
}

TEST_F(ModoAtualizacaoTest, ARefusedPasswordChangesNothing) {
    mostra_senha_intervencao_tecnica = [] { senha_prevencao_confirmada = false; };
    frmmenu->executa_entrada(QStringLiteral("mnmodo_atualizacao"));
    EXPECT_EQ(flag(), QStringLiteral("1"));
    EXPECT_FALSE(modo_atualizacao_ativo);
}

}  // namespace
}  // namespace zx
