// The destination dialog: defaults from the company and the user, presets, answers, and what
// a user can put in the copies.

#include "app/udm.h"
#include "common/uglobal.h"
#include "forms/relatorio.h"
#include "forms/udestino.h"
#include "platform/report/printer_output.h"
#include "support/janela_teste.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace zx {
namespace {

using test::Driver;

class DestinoTest : public test::JanelaTest {
protected:
    // A workstation that prints: reports sent to a file stand in for its printer.
    void SetUp() override {
        test::JanelaTest::SetUp();
        forms::impressora_relatorios.outputFile = QDir::temp().filePath(QStringLiteral("destino_teste.pdf"));
    }
    void TearDown() override {
        forms::impressora_relatorios = {};
        test::JanelaTest::TearDown();
    }
    void padroes(const char* papel, const char* impressao) {
        executa(std::string("UPDATE CAD_EMPRESA SET TIPO_PAPEL_PADRAO_IMPRESSORA = '") + papel +
                "' WHERE CADASTRO = 1");
        executa(std::string("UPDATE CAD_USUARIO_SISTEMA SET PADRAO_IMPRESSAO = '") + impressao +
                "' WHERE EMPRESA = 1 AND CADASTRO = 1");
    }
    // Shows the dialog with an optional preset and works it with the script.
    void mostra(const std::function<void(Driver&)>& roteiro,
                const std::function<void(TfrmDestino&)>& preset = {}) {
        destino_impressao = contador_linhas_impressao = quantidade_copias = -1;
        test::comJanelas([&] { mostra_destino(nullptr, preset); }, {roteiro});
    }
};

TEST_F(DestinoTest, LeavingWithoutOkAnswersNothing) {
    padroes("Carta", "VIDEO");
    for (int tecla : {0, static_cast<int>(Qt::Key_Escape)}) {
        mostra([tecla](Driver& d) {
            d.clica(QStringLiteral("rbImpressora"));
            if (tecla) {
                d.tecla(tecla);
            } else {
                d.clica(QStringLiteral("btnsair"));
            }
        });
        EXPECT_EQ(destino_impressao, 0);
        EXPECT_EQ(contador_linhas_impressao, 0);
        EXPECT_EQ(quantidade_copias, 0);
        // The paper keeps the company default the session load set at creation.
        EXPECT_EQ(papel_relatorio_tipo, 83);
        EXPECT_EQ(papel_relatorio_codigo, 1);
    }
}

TEST_F(DestinoTest, AnswersDestinationPaperAndCopies) {
    padroes("Folha A4", "VIDEO");
    struct Caso {
        bool impressora, configurar, dos;
        const char* copias;
        int destino, linhas, copiasLidas, papelTipo, papelCodigo;
    } const casos[] = {
        {false, false, false, "2", 0, 1, 2, 4, 9},
        {false, true, false, "1", 0, 1, 1, 4, 9},   // "Vídeo" ignores the set-up box
        {true, false, false, "3", 0, 2, 3, 4, 9},
        {true, true, false, "", 0, 3, 0, 4, 9},     // an empty copies field gives 0
        {true, false, true, "1", 2, 2, 1, 83, 1},   // text mode turns to Letter
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.impressora << c.configurar << c.dos << c.copias);
        mostra([&](Driver& d) {
            d.clica(c.impressora ? QStringLiteral("rbImpressora") : QStringLiteral("rbVideo"));
            if (c.configurar) {
                d.clica(QStringLiteral("cbConfigurar"));
            }
            if (c.dos) {
                d.clica(QStringLiteral("cbdos"));
            }
            d.controle<QLineEdit>(QStringLiteral("edtquantidade_copias"))->clear();
            d.digita(QStringLiteral("edtquantidade_copias"), QString::fromLatin1(c.copias));
            d.clica(QStringLiteral("btnok"));
        });
        EXPECT_EQ(destino_impressao, c.destino);
        EXPECT_EQ(contador_linhas_impressao, c.linhas);
        EXPECT_EQ(quantidade_copias, c.copiasLidas);
        EXPECT_EQ(papel_relatorio_tipo, c.papelTipo);
        EXPECT_EQ(papel_relatorio_codigo, c.papelCodigo);
    }
}

TEST_F(DestinoTest, UserDefaultWinsOverTheCallersPreset) {
    padroes("Folha A4", "IMPRESSORA");
    bool impressora = false;
    mostra([&](Driver& d) { impressora = d.controle<QRadioButton>(QStringLiteral("rbImpressora"))->isChecked(); },
           [](TfrmDestino& f) { f.rbVideo->setChecked(true); });
    EXPECT_TRUE(impressora);
}

// A caller that disabled one destination keeps the other ticked whatever the user's default:
// a greyed tick would answer a destination the caller cannot serve.
TEST_F(DestinoTest, TheUsersDefaultNeverTicksADisabledChoice) {
    struct Caso {
        const char* padrao;
        bool sem_video;  // the print-only preset; otherwise "Impressora" is disabled
        int linhas;
    } const casos[] = {{"VIDEO", true, 2}, {"IMPRESSORA", false, 1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.padrao);
        padroes("Folha A4", c.padrao);
        QString marcados;
        mostra(
            [&](Driver& d) {
                for (const char* nome : {"rbVideo", "rbImpressora"}) {
                    auto* r = d.controle<QRadioButton>(QString::fromLatin1(nome));
                    if (r->isChecked()) {
                        marcados += QString::fromLatin1(nome) + (r->isEnabled() ? "" : " (desabilitado)");
                    }
                }
                d.clica(QStringLiteral("btnok"));
            },
            [&](TfrmDestino& f) {
                if (c.sem_video) {
                    f.rbImpressora->setChecked(true);
                    f.rbVideo->setEnabled(false);
                    f.cbConfigurar->setEnabled(false);
                    f.cbdos->setEnabled(false);
                } else {
                    f.rbVideo->setChecked(true);
                    f.rbImpressora->setEnabled(false);
                }
            });
        EXPECT_EQ(marcados, c.sem_video ? QStringLiteral("rbImpressora") : QStringLiteral("rbVideo"));
        EXPECT_EQ(contador_linhas_impressao, c.linhas);
    }
}

// A workstation without a printer: "Impressora" and "Ok" say so and the dialog stays open for
// "Vídeo"; text mode, which has a port of its own, still goes.
class DestinoSemImpressoraTest : public DestinoTest {
protected:
    void SetUp() override {
        DestinoTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        forms::impressora_relatorios = {};
        if (!report::printerNames().isEmpty()) {
            GTEST_SKIP() << "this computer has a printer installed";
        }
    }
};

TEST_F(DestinoSemImpressoraTest, PrinterRefusedWithNoneInstalledAndTheDialogStays) {
    padroes("Folha A4", "VIDEO");
    bool aberto = false;
    QString foco;
    mostra([&](Driver& d) {
        d.clica(QStringLiteral("rbImpressora"));
        d.clica(QStringLiteral("btnok"));
        aberto = d.janela()->isVisible();
        foco = d.focado();
        EXPECT_EQ(test::mensagens(),
                  QStringList{QStringLiteral("Atenção: Nenhuma impressora instalada neste computador. Escolha "
                                             "\"Vídeo\" para ver o relatório na tela e salvá-lo em PDF.")});
        d.clica(QStringLiteral("rbVideo"));
        d.clica(QStringLiteral("btnok"));
    });
    EXPECT_TRUE(aberto);
    EXPECT_EQ(foco, QStringLiteral("rbVideo"));
    EXPECT_EQ(contador_linhas_impressao, 1);
    mostra([&](Driver& d) {
        d.clica(QStringLiteral("rbImpressora"));
        d.clica(QStringLiteral("cbdos"));
        d.clica(QStringLiteral("btnok"));
    });
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(destino_impressao, 2);
    EXPECT_EQ(contador_linhas_impressao, 2);
    // The printer set-up, which may choose a file, still opens.
    mostra([&](Driver& d) {
        d.clica(QStringLiteral("rbImpressora"));
        d.clica(QStringLiteral("cbConfigurar"));
        d.clica(QStringLiteral("btnok"));
    });
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(contador_linhas_impressao, 3);
}

TEST_F(DestinoTest, PaperFollowsTheTextModeBox) {
    padroes("Folha A4", "VIDEO");
    QString papel, depois;
    // A caller that ticks the box gets Letter whatever the company default.
    mostra([&](Driver& d) { papel = d.texto(QStringLiteral("cbtipo_papel_impressora")); },
           [](TfrmDestino& f) { f.cbdos->setChecked(true); });
    EXPECT_EQ(papel, QStringLiteral("Carta"));
    padroes("Carta", "VIDEO");
    mostra([&](Driver& d) {
        papel = d.texto(QStringLiteral("cbtipo_papel_impressora"));
        d.clica(QStringLiteral("cbdos"));
        d.clica(QStringLiteral("cbdos"));
        depois = d.texto(QStringLiteral("cbtipo_papel_impressora"));
    });
    EXPECT_EQ(papel, QStringLiteral("Carta"));
    EXPECT_EQ(depois, QStringLiteral("Folha A4"));
}

TEST_F(DestinoTest, CopiesTakeDigitsOnly) {
    padroes("Carta", "VIDEO");
    QString typed, pasted;
    mostra([&](Driver& d) {
        auto* e = d.controle<QLineEdit>(QStringLiteral("edtquantidade_copias"));
        e->clear();
        d.digita(QStringLiteral("edtquantidade_copias"), QStringLiteral("1a2"));
        typed = e->text();
        e->clear();
        QApplication::clipboard()->setText(QStringLiteral("x4 y"));
        e->paste();
        pasted = e->text();
        d.clica(QStringLiteral("btnok"));
    });
    EXPECT_EQ(typed, QStringLiteral("12"));
    EXPECT_EQ(pasted, QStringLiteral("4"));
    EXPECT_EQ(quantidade_copias, 4);
}

// The caller's maximum: leaving the copies with more shows the limit and puts back the number
// the field held; "Ok" pressed on such a number does the same and stays open.
TEST_F(DestinoTest, CopiesAboveTheCallersMaximumAreRefused) {
    padroes("Carta", "VIDEO");
    const QString aviso = QStringLiteral("Atenção: O número máximo de cópias permitidas é de 3 cópias.");
    struct Caso {
        int maximo;
        const char* digitado;
        bool sai_pelo_ok;  // leaves the field by pressing "Ok", not by Tab
        const char* depois;
        bool recusado;
        int copias;  // after "Ok"
    } const casos[] = {
        {3, "4", false, "1", true, 1},
        {3, "4", true, "1", true, 1},
        {3, "3", false, "3", false, 3},
        {3, "2", false, "2", false, 2},
        {0, "40", false, "40", false, 40},  // no maximum
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.maximo << " " << c.digitado << " " << c.sai_pelo_ok);
        QString depois;
        QStringList vistas;
        bool aberto_apos_ok = false;
        mostra(
            [&](Driver& d) {
                d.digita(QStringLiteral("edtquantidade_copias"), QString::fromLatin1(c.digitado));
                if (c.sai_pelo_ok) {
                    d.clica(QStringLiteral("btnok"));
                    aberto_apos_ok = d.janela()->isVisible();
                    EXPECT_EQ(d.focado(), QStringLiteral("edtquantidade_copias"));
                } else {
                    d.tecla(Qt::Key_Tab);
                }
                depois = d.texto(QStringLiteral("edtquantidade_copias"));
                vistas = test::mensagens();
                d.clica(QStringLiteral("btnok"));
            },
            [&](TfrmDestino& f) { f.maximo_copias = c.maximo; });
        EXPECT_EQ(depois, QString::fromLatin1(c.depois));
        EXPECT_EQ(vistas, c.recusado ? QStringList{aviso} : QStringList());
        EXPECT_EQ(aberto_apos_ok, c.sai_pelo_ok);
        EXPECT_EQ(quantidade_copias, c.copias);
        EXPECT_EQ(contador_linhas_impressao, 1);
    }
}

}  // namespace
}  // namespace zx
