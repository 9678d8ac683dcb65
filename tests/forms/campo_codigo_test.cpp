// A host window's code field over business lines: F4 chooses through the real lookup, F3
// opens the registration and puts the host's caption and rights back, an unknown code typed clears and
// is reported.

#include "app/udm.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "forms/campo_codigo.h"
#include "forms/codigos_cabecalho.h"
#include "forms/membro_plano_contas.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/formulario.h"
#include "platform/ui/janela.h"
#include "registrations/registro_cadastros.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <vector>

namespace zx {
namespace {

using test::Driver;

// The host: a row holding a business line's code and name; its rights are the bank window's.
class Hospedeira : public ui::Janela {
public:
    // Takes the address of the flag, not its value, so a test can withdraw the right to change the
    // row after the window is built.
    explicit Hospedeira(bool* editavel) {
        setObjectName(QStringLiteral("frmcad_banco"));
        setWindowTitle(QStringLiteral("Janela Hospedeira"));
        for (auto [nome, tipo, tamanho] : {std::tuple{"RAMO_ATIVIDADE", db::ColumnInfo::Type::Integer, 0},
                                           std::tuple{"DESCRICAO_RAMO", db::ColumnInfo::Type::String, 50}}) {
            db::FieldDef f;
            f.name = nome;
            f.type = tipo;
            f.size = tamanho;
            cds.addFieldDef(f);
        }
        // The fields have to be defined before the dataset is created, and the append gives the
        // form one row to show and the chosen code a place to go.
        cds.createDataSet();
        cds.append();
        form = std::make_unique<ui::Formulario>(this, cds);
        auto* codigo = static_cast<QLineEdit*>(form->adiciona(ui::edit("edtramo_atividade", QStringLiteral("Ramo"), "RAMO_ATIVIDADE", 80)));
        form->adiciona(ui::edit("edtdescricao_ramo", QStringLiteral("Descrição"), "DESCRICAO_RAMO", 300));
        auto* botao = new QToolButton(this);
        botao->setObjectName(QStringLiteral("sbramo_atividade"));
        auto* l = new QVBoxLayout(this);
        l->addLayout(form->layout());
        l->addWidget(botao);
        forms::Catalogo cat;
        cat.tela_cadastro = QStringLiteral("frmcad_ramo_atividade");
        cat.tela_consulta = QStringLiteral("frmcons_ramo_atividade");
        cat.tabela = "CAD_RAMO_ATIVIDADE";
        // The lambda copies the pointer and reads the flag at each call; capturing the bool itself
        // would freeze the answer at construction.
        new forms::CampoCodigo(this, codigo, botao, cds, "RAMO_ATIVIDADE", "DESCRICAO_RAMO", cat,
                               [editavel] { return *editavel; });
    }
    // Members are destroyed before the QWidget base deletes its children, so children left to the
    // base would outlive cds and form. Deleting them here, with the window already hidden, lets
    // them go while the dataset they work on still exists.
    ~Hospedeira() override {
        hide();
        qDeleteAll(findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly));
    }
    // Declared before form because members are destroyed in reverse order: the form built over
    // this dataset goes first.
    db::ClientDataSet cds;
    std::unique_ptr<ui::Formulario> form;
};

// Gives each test two business lines, codes 1 and 2, and a flag that starts true, since gtest
// builds a new fixture object for every test.
class CampoCodigoTest : public test::JanelaTest {
protected:
    void SetUp() override {
        test::JanelaTest::SetUp();
        // SetUp runs before each test, but the static flag lets the windows be registered only
        // once per process.
        static bool registrado = false;
        if (!registrado) {
            registra_telas_cadastros();
            registrado = true;
        }
        executa("INSERT INTO CAD_RAMO_ATIVIDADE (CADASTRO, DESCRICAO, INATIVO) VALUES (1, 'COMERCIO', '1')");
        executa("INSERT INTO CAD_RAMO_ATIVIDADE (CADASTRO, DESCRICAO, INATIVO) VALUES (2, 'INDUSTRIA', '1')");
    }
    bool editavel = true;
};

TEST_F(CampoCodigoTest, F4ChoosesThroughTheLookupOnlyWhileTheRowMayBeChanged) {
    Hospedeira h(&editavel);
    Driver d(&h);
    d.foca(QStringLiteral("edtramo_atividade"));
    // comJanelas runs the action, hands each window that opens to the next script and returns the
    // names of the windows seen, so the result also proves which lookup was opened.
    const QStringList vistas = test::comJanelas([&] { d.tecla(Qt::Key_F4); },
                                                {[](Driver& c) {
                                                    // Down moves from COMERCIO to INDUSTRIA before
                                                    // Return, so a 2 in the code box shows that the
                                                    // selected row was taken and not merely the first.
                                                    c.tecla(Qt::Key_Down);
                                                    c.tecla(Qt::Key_Return);
                                                }});
    EXPECT_EQ(vistas, QStringList{QStringLiteral("frmcons_ramo_atividade")});
    EXPECT_EQ(d.texto(QStringLiteral("edtramo_atividade")), QStringLiteral("2"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_ramo")), QStringLiteral("INDUSTRIA"));
    // The caption global must name the host again once the lookup has closed.
    EXPECT_EQ(titulo_tela_atual, QStringLiteral("Janela Hospedeira"));

    // Leaving the lookup chooses nothing: the row keeps its code.
    EXPECT_EQ(test::comJanelas([&] { d.clica(QStringLiteral("sbramo_atividade")); },
                               {[](Driver& c) { c.tecla(Qt::Key_Escape); }}),
              QStringList{QStringLiteral("frmcons_ramo_atividade")});
    EXPECT_EQ(d.texto(QStringLiteral("edtramo_atividade")), QStringLiteral("2"));

    // The same window is kept and only the flag changes. With no script given, the empty list
    // states that F4 opened nothing.
    editavel = false;
    d.foca(QStringLiteral("edtramo_atividade"));
    EXPECT_EQ(test::comJanelas([&] { d.tecla(Qt::Key_F4); }), QStringList());
}

TEST_F(CampoCodigoTest, F3OpensTheRegistrationThenTheHostsCaptionAndRightsReturn) {
    // Takes the place of the registration window under its own name and counts its openings, so
    // this test looks only at what the host does around it.
    test::TelaSubstituta cadastro(QStringLiteral("frmcad_ramo_atividade"));
    Hospedeira h(&editavel);
    Driver d(&h);
    // The caption and rights globals are filled by hand here, in the state F3 must bring back. The
    // rights are looked up by the host's object name, which is why the host is called
    // frmcad_banco.
    titulo_tela_atual = h.windowTitle();
    tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, h.objectName());
    const int tela = tela_sistema_atual;
    // Checked before F3, because a screen number of zero or a missing right to save would leave
    // nothing meaningful to compare afterwards.
    ASSERT_GT(tela, 0);
    ASSERT_TRUE(permite_gravar_tela);
    d.foca(QStringLiteral("edtramo_atividade"));
    d.tecla(Qt::Key_F3);
    EXPECT_EQ(cadastro.aberturas, 1);
    EXPECT_EQ(titulo_tela_atual, QStringLiteral("Janela Hospedeira"));
    EXPECT_EQ(tela_sistema_atual, tela);
    EXPECT_TRUE(permite_gravar_tela);
}

TEST_F(CampoCodigoTest, ATypedCodeFillsTheNameAndAnUnknownOneClearsBothAndSaysSo) {
    Hospedeira h(&editavel);
    h.show();
    Driver d(&h);
    d.digita(QStringLiteral("edtramo_atividade"), QStringLiteral("1"));
    // Moving the focus away is what makes the typed code be looked up; typing alone is not the
    // step under test.
    d.foca(QStringLiteral("edtdescricao_ramo"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_ramo")), QStringLiteral("COMERCIO"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // Only codes 1 and 2 are inserted by the fixture, so 99 finds no row.
    d.digita(QStringLiteral("edtramo_atividade"), QStringLiteral("99"));
    d.foca(QStringLiteral("edtdescricao_ramo"));
    EXPECT_EQ(d.texto(QStringLiteral("edtramo_atividade")), QString());
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_ramo")), QString());
    // Reading the messages also empties the list: this one is gone by the next check, with no
    // clearing in between.
    EXPECT_EQ(test::mensagens(), QStringList{QStringLiteral("Atenção: Ramo não Informado ou Inexistente. Verifique...")});
    // The focus was sent to the name box but must come back to the code, so the user can correct
    // it.
    EXPECT_EQ(d.focado(), QStringLiteral("edtramo_atividade"));
    // A box emptied is no code typed: nothing to say.
    d.digita(QStringLiteral("edtramo_atividade"), QStringLiteral("2"));
    // This first departure accepts code 2, so the name is filled and its being empty at the end
    // shows that it was cleared.
    d.foca(QStringLiteral("edtdescricao_ramo"));
    d.foca(QStringLiteral("edtramo_atividade"));
    // The code is a single character, so one Backspace leaves the box empty.
    d.tecla(Qt::Key_Backspace);
    d.foca(QStringLiteral("edtdescricao_ramo"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_ramo")), QString());
    EXPECT_EQ(test::mensagens(), QStringList());
    // Unlike after the unknown code, the focus stays where the user sent it.
    EXPECT_EQ(d.focado(), QStringLiteral("edtdescricao_ramo"));
}

// The collection instruction of a document's header: its lookup offers "Novo", which opens the
// registration on a new record; the header's other catalogue lookups do not.
class CabecalhoInstrucao : public ui::Janela {
public:
    // Builds a code box, a name box and a button for each of two codes, named by a common pattern.
    // The dataset holds only the codes; the name boxes are plain edits with no field behind them.
    CabecalhoInstrucao() {
        setObjectName(QStringLiteral("frmcad_banco"));
        setWindowTitle(QStringLiteral("Janela Hospedeira"));
        for (const char* nome : {"INSTRUCAO_COBRANCA", "CENTRO_CUSTO"}) {
            db::FieldDef f;
            f.name = nome;
            f.type = db::ColumnInfo::Type::Integer;
            cds.addFieldDef(f);
        }
        cds.createDataSet();
        cds.append();
        auto* l = new QVBoxLayout(this);
        for (const char* nome : {"instrucao_cobranca", "centro_custo"}) {
            auto* e = new QLineEdit(this);
            e->setObjectName(QStringLiteral("edt") + QLatin1String(nome));
            auto* d = new QLineEdit(this);
            d->setObjectName(QStringLiteral("edtdescricao_") + QLatin1String(nome));
            auto* b = new QToolButton(this);
            b->setObjectName(QStringLiteral("sb") + QLatin1String(nome));
            l->addWidget(e);
            l->addWidget(d);
            l->addWidget(b);
        }
        membros = {forms::membro_instrucao_cobranca(), forms::membro_centro_custo()};
        // Comes after the widgets are created and named, since instala receives the member
        // descriptions but no pointers to the boxes or buttons.
        auto* c = new forms::CodigosCabecalho(this, cds, [] { return true; }, objectName());
        c->instala(membros);
    }
    // As in the other host, the children go while cds and membros are still alive.
    ~CabecalhoInstrucao() override {
        hide();
        qDeleteAll(findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly));
    }
    db::ClientDataSet cds;
    std::vector<forms::MembroCodigo> membros;
};

TEST_F(CampoCodigoTest, TheCollectionInstructionLookupOffersNovoWhichOpensANewRegistration) {
    CabecalhoInstrucao h;
    h.show();
    Driver d(&h);
    // The instruction comes first on purpose of coverage: if its lookup left "Novo" switched on,
    // the cost centre case that follows in the same window would show it.
    const struct {
        const char* botao;
        const char* consulta;
        bool novo;
    } casos[] = {{"sbinstrucao_cobranca", "frmcons_instrucao_cobranca", true},
                 {"sbcentro_custo", "frmcons_centro_custo", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.botao);
        // Starts as the opposite of the expected value, so the check fails if the script never
        // ran.
        bool visivel = !c.novo;
        // The scripts capture locals by reference, which holds because comJanelas is called within
        // the same turn of the loop.
        std::vector<std::function<void(Driver&)>> roteiros{[&](Driver& consulta) {
            visivel = consulta.visivel(QStringLiteral("btnnovo"));
            consulta.clica(c.novo ? QStringLiteral("btnnovo") : QStringLiteral("btnSair"));
        }};
        QString descricao = QStringLiteral("?");
        // Only "Novo" leads to a second window, so only that case adds a second script. The "?"
        // above plays the same part as visivel: an empty description must really have been read
        // from the registration.
        if (c.novo) {
            roteiros.push_back([&](Driver& cadastro) {
                descricao = cadastro.texto(QStringLiteral("edtdescricao"));
                cadastro.tecla(Qt::Key_Escape);
            });
        }
        const QStringList abertas = test::comJanelas([&] { d.clica(QString::fromLatin1(c.botao)); }, roteiros);
        EXPECT_EQ(visivel, c.novo);
        if (c.novo) {
            EXPECT_EQ(abertas, (QStringList{QString::fromLatin1(c.consulta), QStringLiteral("frmcad_instrucao_cobranca")}));
            EXPECT_EQ(descricao, QString());
        } else {
            EXPECT_EQ(abertas, QStringList{QString::fromLatin1(c.consulta)});
        }
        // The global that offers the button must be off again after each lookup, whether it was
        // left through "Novo" or through btnSair.
        EXPECT_FALSE(mostra_botao_novo_consulta);
        EXPECT_EQ(titulo_tela_atual, QStringLiteral("Janela Hospedeira"));
    }
}

}  // namespace
}  // namespace zx
