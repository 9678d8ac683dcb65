/*
 * Drives the whole program through its windows, from a freshly made data folder to saved
 * registrations, the way an administrator would on the first day. SetUp prepares the folder with
 * the built program and inicia logs in; a test then goes through menu, cadastra or configura,
 * which hand one script per expected window to comJanelas. Results are read back over separate
 * database connections, so they show what was really committed. On the way the steps are noted in
 * passos_guia_, and TearDown holds them against the first-day guide. Messages gather in one shared
 * list that vistas empties, so the moment it is called decides which messages a check sees.
 */
#include "estradas/estrada.h"

#include "app/arvore_menu.h"
#include "app/inicializacao.h"
#include "app/sessao.h"
#include "app/ucad_favorito_tela.h"
#include "app/umenu.h"
#include "app/usenha_acesso.h"
#include "app/usenha_prevencao.h"
#include "common/configuracao_inicial.h"
#include "common/janelas_compartilhadas.h"
#include "common/relogio.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "database/migrations/registro_completo.h"
#include "database/updater/registro_atualizacao.h"
#include "fiscal/config/configuracao_componentes.h"
#include "forms/relatorio.h"
#include "main/telas_zentorix.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/ui/modelo_grade.h"
#include "support/consultas.h"
#include "support/database_fixture.h"
#include "support/relatorio_teste.h"
#include "support/scripted_messages.h"

#include <QAction>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTabWidget>
#include <QElapsedTimer>
#include <QTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace zx::test::estradas {
namespace {

// A window left open this long after it showed waits for what no step gives.
constexpr std::chrono::seconds kPrazo{90};
// No window on the screen this long while a menu entry runs: one hid itself and waits.
constexpr std::chrono::seconds kPrazoEscondida{30};

}  // namespace

void EstradaTest::SetUp() {
    // A road presses only what a user can press: a hidden or disabled button fails it.
    Driver::comoUsuario = true;
    ASSERT_TRUE(pasta_.isValid());
    const QString dados = pasta_.filePath(QStringLiteral("data"));
    QDir().mkpath(dados);
    const QString ini = dados + QStringLiteral("/zentorix.ini");
    senha_ = QStringLiteral("Primeiro-Dia-1");

    // The installation as scripts/run makes it: the built program prepares the data folder.
    QString saida;
    // senha_ must be set before this call: executa hands it to the program in its environment, and
    // inicia later types the same one into the login window.
    ASSERT_EQ(programa({QStringLiteral("--ini"), ini, QStringLiteral("--cria-dados"), dados}, saida), 0)
        << "--cria-dados: " << saida.toStdString();
    // The print templates the program reads from the data folder's docs/.
    QDir().mkpath(dados + QStringLiteral("/docs"));
    for (const QString& t : QDir(QStringLiteral(ZX_ESTRADA_FONTE "/docs")).entryList({QStringLiteral("*.txt")})) {
        QFile::copy(QStringLiteral(ZX_ESTRADA_FONTE "/docs/") + t, dados + QStringLiteral("/docs/") + t);
    }

    // A fatal failure in here still counts as one of SetUp, so the test body does not run on a
    // half-started program.
    inicia(true);
}

// Keeps the first occurrence only, so the list holds the order in which the steps were first
// taken. foraDoGuia depends on that order.
void EstradaTest::anotaPasso(const QString& passo) {
    if (!passos_guia_.contains(passo)) {
        passos_guia_ << passo;
    }
}

// Gives pairs of a step and the step it must follow, in the file's order. A step is spelled as
// anotaPasso gets it: kind "cadastro" and name "cad_banco" make "cadastro cad_banco", while a row
// without a name is known by its kind alone. Missing columns read as empty, which for the last one
// means no predecessor.
std::vector<std::pair<QString, QString>> EstradaTest::guiaPrimeiroDia() {
    std::vector<std::pair<QString, QString>> guia;
    QFile f(QStringLiteral(ZX_ESTRADA_FONTE "/docs/primeiro_dia.tsv"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ADD_FAILURE() << "the first-day guide's list docs/primeiro_dia.tsv cannot be read";
        return guia;
    }
    // Columns: step, kind, name, the step it follows, the README's words.
    for (const QString& linha : QString::fromUtf8(f.readAll()).split(u'\n')) {
        if (linha.trimmed().isEmpty() || linha.startsWith(u'#')) {
            continue;
        }
        const QStringList c = linha.split(u'\t');
        const QString passo = c.value(2).isEmpty() ? c.value(1) : c.value(1) + u' ' + c.value(2);
        guia.emplace_back(passo, c.value(3).trimmed());
    }
    return guia;
}

// Returns one sentence for each departure from the guide, and an empty list when the steps fit it.
// Steps of the guide that the road never took are not reported, unless a step taken names one as
// its predecessor.
QStringList EstradaTest::foraDoGuia(const QStringList& passos, const std::vector<std::pair<QString, QString>>& guia) {
    QStringList fora;
    for (qsizetype k = 0; k < passos.size(); ++k) {
        const QString& p = passos[k];
        const auto g = std::find_if(guia.begin(), guia.end(), [&](const auto& l) { return l.first == p; });
        if (g == guia.end()) {
            // Only the steps before position k count as done. With the steps {empresa, B} and a
            // guide where B follows A, the part before B is {empresa}, so B is reported whether A
            // comes later or not at all.
            fora << QStringLiteral("not in the guide: ") + p;
        } else if (!g->second.isEmpty() && !passos.mid(0, k).contains(g->second)) {
            fora << QStringLiteral("before the step the guide puts first: ") + p + QStringLiteral(" follows ") + g->second;
        }
    }
    if (!passos.isEmpty() && passos.first() != QLatin1String("empresa")) {
        fora << QStringLiteral("the company's window of the first login is not the first step");
    }
    return fora;
}

// Lists the company row as "COLUMN=value", so that configura can find changed settings by
// comparing two lists. A null becomes "<null>" and thus differs from an empty text. Without a
// company row the list is empty.
QStringList EstradaTest::colunasEmpresa() {
    QStringList colunas;
    db::Connection c(paramsFor(pasta_.filePath(QStringLiteral("data/DADOS.FDB")).toStdString()));
    c.connect();
    db::Statement st(c, "SELECT * FROM CAD_EMPRESA WHERE CADASTRO = 1");
    st.execute();
    if (st.next()) {
        for (int i = 0; i < st.fieldCount(); ++i) {
            colunas << QString::fromStdString(st.fieldName(i)) + u'=' +
                           (st.field(i).isNull() ? QStringLiteral("<null>") : st.field(i).asString());
        }
    }
    st.close();
    return colunas;
}

int EstradaTest::programa(const QStringList& argumentos, QString& saida) {
    return executa(QStringLiteral(ZX_ESTRADA_PROGRAMA), argumentos, saida);
}

int EstradaTest::script(const QString& nome, const QStringList& argumentos, QString& saida) {
    return executa(QStringLiteral(ZX_ESTRADA_FONTE "/scripts/") + nome, argumentos, saida);
}

// Runs a program to its end, with no time limit, and returns its exit code. A program that did not
// start or that crashed gives -1. saida receives standard output and error in one text.
int EstradaTest::executa(const QString& executavel, const QStringList& argumentos, QString& saida) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZX_ADMIN_PASSWORD"), senha_);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    // With nothing on its standard input, a child that asks a question reads end of file instead
    // of waiting for a keyboard.
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(executavel, argumentos);
    if (!p.waitForStarted(-1)) {
        saida = QStringLiteral("the program did not start");
        return -1;
    }
    p.waitForFinished(-1);
    saida = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Can run more than once in a test: encerra must come in between, and later calls pass false
// because the company is already registered. The hooks and globals are set before prepara_sistema,
// and the message list starts afresh so that nothing from an earlier run is left in it.
void EstradaTest::inicia(bool primeira) {
    // The program's start-up, as main() makes it, with the message window in test form.
    arquivo_ini = pasta_.filePath(QStringLiteral("data/zentorix.ini"));
    registra_telas_zentorix();
    registra_atualizacao_completa(registro_atualizacao());
    mostra_senha_prevencao = executa_senha_prevencao;
    mostra_favoritos = executa_favoritos;
    fiscal::instala_componentes_fiscais();
    pausa_final_barra_progresso = 0;
    forms::impressora_relatorios = {};
    forms::configura_impressora_relatorios = nullptr;
    // The scripted answers and shown messages live in this one object; assigning a new one drops
    // both.
    messages() = ScriptedMessages();
    ASSERT_TRUE(prepara_sistema()) << vistas().join(u'\n').toStdString();

    // The login window, typed into with the password the installation was given; this
    // workstation has no default user yet: "Sim" makes the administrator its own.
    {
        // The block ends the login window's life before the main window is shown.
        Tfrmsenha_acesso login(conexao_login());
        responde({true});
        comJanelas([&] { login.exec(); }, {[this](Driver& l) {
                       l.digita(QStringLiteral("edtsenha"), senha_);
                       l.clica(QStringLiteral("btnok"));
                   }});
    }
    ASSERT_TRUE(login_efetuado) << "login: " << vistas().join(u'\n').toStdString();
    // Drops the login's messages, so that those read further down belong to the main window and
    // the company's window.
    vistas();
    if (!primeira) {
        comJanelas([] { frmmenu->show(); });
        ASSERT_TRUE(frmmenu->isVisible()) << vistas().join(u'\n').toStdString();
        return;
    }
    // The main window; a new company is asked its city first, in the company's window.
    anotaPasso(QStringLiteral("empresa"));
    comJanelas([] { frmmenu->show(); },
               {[](Driver& e) {
                   e.digita(QStringLiteral("edtcidade"), QStringLiteral("3550308"));
                   e.digita(QStringLiteral("edtcnpj_cpf"), QStringLiteral("11444777000161"));
                   e.digita(QStringLiteral("edtfone_01"), QStringLiteral("4833334444"));
                   e.digita(QStringLiteral("edtnome_responsavel"), QStringLiteral("RESPONSAVEL DA LOJA"));
                   e.digita(QStringLiteral("edtcep"), QStringLiteral("01310100"));
                   e.digita(QStringLiteral("edtendereco"), QStringLiteral("AVENIDA PAULISTA"));
                   e.digita(QStringLiteral("edtnumero"), QStringLiteral("1000"));
                   e.digita(QStringLiteral("edtbairro"), QStringLiteral("BELA VISTA"));
                   e.tecla(Qt::Key_F10);
               }});
    ASSERT_TRUE(frmmenu->isVisible());
    // Read before the assertion and not inside its message: the message part is evaluated only on
    // failure, and the list has to be emptied either way.
    const QStringList primeira_vista = vistas();
    // Asked of the database over a connection of its own, so the city counts only once the
    // window's save has been committed.
    ASSERT_EQ(valor(QStringLiteral("SELECT CIDADE FROM CAD_EMPRESA WHERE CADASTRO = 1")), QStringLiteral("3550308"))
        << "the company's first registration: " << primeira_vista.join(u'\n').toStdString();
}

// Closes the dialogs still open, then the system, and clears the login state, so that inicia can
// start the program again in the same process. The dialogs go first, while what they work on is
// still there; frmmenu is left to encerra_sistema.
void EstradaTest::encerra() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && w != frmmenu) {
            d->reject();
        }
    }
    encerra_sistema();
    empresa_atual = usuario_logado = 0;
    login_efetuado = false;
}

void EstradaTest::TearDown() {
    // A road cut short by a fatal failure is not held against the guide, as its step list is
    // incomplete. The clean-up below runs in either case, since hooks and globals outlive this
    // test.
    if (!passos_guia_.isEmpty() && !HasFatalFailure()) {
        const QStringList fora = foraDoGuia(passos_guia_, guiaPrimeiroDia());
        EXPECT_TRUE(fora.isEmpty()) << "the road typed what the first-day guide does not tell, or not in its order:\n"
                                    << fora.join(u'\n').toStdString() << "\nthe road's steps: "
                                    << passos_guia_.join(QStringLiteral(", ")).toStdString();
    }
    encerra();
    Driver::comoUsuario = false;
    forms::impressora_relatorios = {};
    mostra_senha_prevencao = nullptr;
    mostra_favoritos = nullptr;
    arquivo_ini.clear();
}

// Triggers a menu entry as the administrator and returns the names of the windows that opened,
// with one script for each window in turn. An entry that is absent, hidden or disabled is a
// failure and gives an empty list, so a caller that counts windows notices it too.
QStringList EstradaTest::menu(const char* entrada, std::vector<Roteiro> roteiros) {
    QAction* a = frmmenu->acao(QLatin1String(entrada));
    if (!a) {
        ADD_FAILURE() << "no menu entry " << entrada;
        return {};
    }
    if (!a->isVisible() || !a->isEnabled()) {
        ADD_FAILURE() << "the menu entry " << entrada << " (" << a->text().toStdString()
                      << ") is not offered to the administrator";
        return {};
    }
    // Each step on the test's output, so a failure reads where the road stood.
    std::fprintf(stderr, "== %s\n", a->text().toUtf8().constData());
    const QString nome = QLatin1String(entrada);
    // The registrations count as steps of the guide, "cad_banco" as "cadastro cad_banco". The
    // settings entry is left out because configura notes each changed setting instead.
    if (nome.startsWith(QLatin1String("cad_")) && nome != QLatin1String("cad_empresa_configuracoes")) {
        anotaPasso(QStringLiteral("cadastro ") + nome);
    }
    // A window that hides itself while it shows leaves its modal loop running with nothing on
    // the screen: no script reaches it, and the road would wait for ever.
    const QString janela = janela_entrada(*entrada_menu(QLatin1String(entrada)));
    QElapsedTimer sem_janela;
    sem_janela.start();
    QTimer vigia;
    vigia.setInterval(200);
    // The trigger below does not return while a modal window is open, but that window's own event
    // loop still delivers timers, so this check runs every 200 ms in the meantime. It holds the
    // locals by reference, hence the stop as soon as comJanelas is back.
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        // Any visible modal window starts the count again, so only 30 seconds in a row without one
        // are taken as a stuck entry. Short gaps between two windows do no harm.
        if (QWidget* m = QApplication::activeModalWidget(); m && m->isVisible()) {
            sem_janela.restart();
            return;
        }
        if (!sem_janela.hasExpired(std::chrono::milliseconds(kPrazoEscondida).count())) {
            return;
        }
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<QDialog*>(w);
            // Only the entry's own window is looked for, by object name and without regard to
            // case. If no hidden dialog has that name, nothing is reported and the check goes on.
            if (d && !d->isVisible() && d->objectName().compare(janela, Qt::CaseInsensitive) == 0) {
                ADD_FAILURE() << "the window " << janela.toStdString() << " from " << entrada
                              << " hid itself as it opened and never closed: nothing on the screen, no message";
                // Stopped first so that the failure is reported once. The dialog is then shown
                // because reject ends the modal loop by hiding it, and a dialog already hidden has
                // nothing left to hide.
                vigia.stop();
                d->show();
                d->reject();
                return;
            }
        }
    });
    vigia.start();
    const QStringList abertas = comJanelas([a] { a->trigger(); }, std::move(roteiros), kPrazo);
    vigia.stop();
    std::fprintf(stderr, "   %s\n", abertas.join(u' ').toUtf8().constData());
    return abertas;
}

// Registers one record through the usual pair of windows: the list, where "Novo" is pressed, and
// the form, which preenche fills and grava saves. It is true only when exactly those two windows
// opened and no message appeared. A warning shown at the save therefore fails it even if the row
// was stored.
bool EstradaTest::cadastra(const char* entrada, const Roteiro& preenche, const QString& oque) {
    // Messages left from earlier steps would otherwise be counted against this save.
    vistas();
    const QStringList abertas = menu(entrada, {[&](Driver& consulta) {
                                                   // "Novo" opens the registration on a new row.
                                                   consulta.clica(QStringLiteral("btnnovo"));
                                               },
                                               [&](Driver& cadastro) {
                                                   preenche(cadastro);
                                                   grava(cadastro);
                                               }});
    const QStringList m = vistas();
    EXPECT_EQ(abertas.size(), 2) << oque.toStdString() << ": windows " << abertas.join(u' ').toStdString();
    EXPECT_TRUE(m.isEmpty()) << oque.toStdString() << " saved with: " << m.join(u'\n').toStdString();
    return abertas.size() == 2 && m.isEmpty();
}

// The && skips the database check when the windows already failed, so one fault is not reported
// twice. The other registrations that end in confere work the same way.
bool EstradaTest::cadastraBanco237() {
    return cadastra("cad_banco", [](Driver& d) {
        d.digita(QStringLiteral("edtcadastro"), QStringLiteral("237"));
        d.digita(QStringLiteral("edtnome"), QStringLiteral("BANCO BRADESCO"));
    }, QStringLiteral("bank")) && confere(QStringLiteral("SELECT NOME FROM CAD_BANCO WHERE CADASTRO = 237"),
                                          QStringLiteral("BANCO BRADESCO"));
}

// descricao is put into the SQL text as it stands, so it must hold no apostrophe. This applies to
// every name or description in these helpers that is looked up afterwards.
bool EstradaTest::cadastraForma(const QString& descricao) {
    return cadastra("cad_forma_pagamento", [&](Driver& d) {
        d.digita(QStringLiteral("edtdescricao"), descricao);
        d.digita(QStringLiteral("cbtipo_baixa"), QStringLiteral("Financeiro"));
    }, descricao) &&
           confere(QStringLiteral("SELECT TIPO_BAIXA FROM CAD_FORMA_PAGAMENTO WHERE EMPRESA = 1 AND DESCRICAO = '%1'")
                       .arg(descricao),
                   QStringLiteral("Financeiro"));
}

// Saving one of these conditions opens a password window, which cadastra gives no script for, so
// menu and grava are used directly. The final check expects the codes 1 to 4 in the order of the
// list, so the company must have no conditions yet.
void EstradaTest::cadastraCondicoesCaixa() {
    for (const char* c : {"A VISTA", "CHEQUE", "CREDIARIO", "CARTAO"}) {
        // Filled from inside the form's script. If the form never opens it stays empty, and the
        // comparison after the menu call fails as well.
        QStringList senha;
        menu("cad_condicao_pagamento", {[](Driver& consulta) { consulta.clica(QStringLiteral("btnnovo")); },
                                        [&](Driver& d) {
                                            d.digita(QStringLiteral("edtdescricao"), QLatin1String(c));
                                            senha = grava(d, {[](Driver& s) {
                                                              s.digita(QStringLiteral("edtsenha"), QStringLiteral("R@ZE6920"));
                                                              s.clica(QStringLiteral("btnok"));
                                                          }});
                                        }});
        EXPECT_EQ(senha, QStringList{QStringLiteral("frmsenha_intervencao_tecnica")}) << c << vistas().join(u'\n').toStdString();
    }
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, DESCRICAO FROM CAD_CONDICAO_PAGAMENTO WHERE EMPRESA = 1 AND "
                                    "CADASTRO <= 4 ORDER BY 1")),
              (QStringList{QStringLiteral("1|A VISTA"), QStringLiteral("2|CHEQUE"), QStringLiteral("3|CREDIARIO"),
                           QStringLiteral("4|CARTAO")}));
}

// Returns the new person's code, found by name, or an empty text when nothing was stored. The
// first row found is taken, so the name should be unique within the test.
QString EstradaTest::cadastraPessoa(const QString& nome, const Roteiro& preenche) {
    cadastra("cad_pessoa", [&](Driver& d) {
        d.digita(QStringLiteral("edtnome"), nome);
        preenche(d);
    }, nome);
    const QString codigo = valor(QStringLiteral("SELECT CADASTRO FROM CAD_PESSOA WHERE NOME = '%1'").arg(nome));
    EXPECT_FALSE(codigo.isEmpty()) << nome.toStdString() << " was not stored";
    return codigo;
}

// Marks the person as both client and seller, so one registration can stand on either side of a
// sale.
QString EstradaTest::cadastraCliente(const QString& nome) {
    return cadastraPessoa(nome, [](Driver& d) {
        d.digita(QStringLiteral("edtcnpj_cpf"), QStringLiteral("52998224725"));
        d.digita(QStringLiteral("edtendereco"), QStringLiteral("RUA DAS FLORES"));
        d.digita(QStringLiteral("edtnumero_endereco"), QStringLiteral("45"));
        d.digita(QStringLiteral("edtbairro"), QStringLiteral("CENTRO"));
        d.digita(QStringLiteral("edtcep"), QStringLiteral("01001000"));
        d.clica(QStringLiteral("cbtipo_cliente"));
        d.clica(QStringLiteral("cbtipo_vendedor"));
        d.digita(QStringLiteral("edtcidade"), QStringLiteral("3550308"));
    });
}

// Returns the account's code for later steps to type, or an empty text if it was not stored.
QString EstradaTest::cadastraContaCaixa(const QString& descricao) {
    cadastra("cad_conta", [&](Driver& d) {
        d.digita(QStringLiteral("cbtipo_conta"), QStringLiteral("Caixa"));
        d.digita(QStringLiteral("edtdescricao"), descricao);
    }, QStringLiteral("cash account"));
    return valor(QStringLiteral("SELECT CADASTRO FROM CAD_CONTA WHERE EMPRESA = 1 AND DESCRICAO = '%1'").arg(descricao));
}

// An employee of company 1, and also a seller when vendedor is true. The name is fixed, so a
// second call in the same test would leave two people under it and the lookup could return the
// first.
QString EstradaTest::cadastraAtendente(bool vendedor) {
    return cadastraPessoa(QStringLiteral("CARLOS ATENDENTE"), [vendedor](Driver& d) {
        d.digita(QStringLiteral("edtcnpj_cpf"), QStringLiteral("11144477735"));
        d.digita(QStringLiteral("edtendereco"), QStringLiteral("RUA DA OFICINA"));
        d.digita(QStringLiteral("edtnumero_endereco"), QStringLiteral("1"));
        d.digita(QStringLiteral("edtbairro"), QStringLiteral("CENTRO"));
        d.digita(QStringLiteral("edtcep"), QStringLiteral("01001000"));
        d.clica(QStringLiteral("cbtipo_funcionario"));
        if (vendedor) {
            d.clica(QStringLiteral("cbtipo_vendedor"));
        }
        // The employee's fields are on another page of the form. The driver acts only on what a
        // user could reach, so the page is opened before anything is typed there.
        abreAba(d, QStringLiteral("edtfun_empresa"));
        d.digita(QStringLiteral("edtfun_empresa"), QStringLiteral("1"));
        d.digita(QStringLiteral("edtcidade"), QStringLiteral("3550308"));
    });
}

// Brand and model are referred to by code 1, so this fits a database where neither exists yet.
// Cost centre 1, on the other hand, must already be there. The steps run in this order because the
// model needs the brand and the vehicle needs the model.
QString EstradaTest::cadastraVeiculoOficina(const QString& marca, const QString& modelo, const QString& descricao,
                                            const QString& placa, const QString& ano, const QString& cor) {
    cadastra("cad_marca_veiculo", [&](Driver& d) { d.digita(QStringLiteral("edtdescricao"), marca); },
             QStringLiteral("vehicle brand"));
    cadastra("cad_modelo_veiculo", [&](Driver& d) {
        d.digita(QStringLiteral("edtdescricao"), modelo);
        d.digita(QStringLiteral("edtmarca_veiculo"), QStringLiteral("1"));
    }, QStringLiteral("vehicle model"));
    cadastra("cad_veiculo_oficina", [&](Driver& d) {
        d.digita(QStringLiteral("edtdescricao"), descricao);
        d.digita(QStringLiteral("edtplaca"), placa);
        d.digita(QStringLiteral("edtmodelo_veiculo"), QStringLiteral("1"));
        d.digita(QStringLiteral("edtcentro_custo"), QStringLiteral("1"));
        d.digita(QStringLiteral("edtano_fabricacao"), ano);
        d.digita(QStringLiteral("edtcor"), cor);
    }, QStringLiteral("workshop vehicle"));
    // The window stores the plate with its dash (ABC1D23 → ABC-1D23).
    return valor(QStringLiteral("SELECT CADASTRO FROM CAD_VEICULO WHERE PLACA = '%1-%2'").arg(placa.left(3), placa.mid(3)));
}

// The count has to be exactly 1: a row that was not stored gives 0, and a description used twice
// gives 2, which fails too.
bool EstradaTest::cadastraCentroCusto(const QString& descricao) {
    return cadastra("cad_centro_custo", [&](Driver& d) { d.digita(QStringLiteral("edtdescricao"), descricao); },
                    QStringLiteral("cost centre")) &&
           confere(QStringLiteral("SELECT COUNT(*) FROM CAD_CENTRO_CUSTO WHERE EMPRESA = 1 AND DESCRICAO = '%1'").arg(descricao),
                   QStringLiteral("1"));
}

bool EstradaTest::cadastraInstrucao(const QString& descricao) {
    return cadastra("cad_instrucao_cobranca", [&](Driver& d) { d.digita(QStringLiteral("edtdescricao"), descricao); },
                    QStringLiteral("collection instruction")) &&
           confere(QStringLiteral("SELECT COUNT(*) FROM CAD_INSTRUCAO_COBRANCA WHERE EMPRESA = 1 AND DESCRICAO = '%1'")
                       .arg(descricao),
                   QStringLiteral("1"));
}

// digitos are the 11 digits of the account code without dots, cut into groups of 2, 2, 2, 2 and 3
// for the check: "01020304005" must be stored as "01.02.03.04.005". The three columns are joined
// in the query, and since a null makes the whole joined text null, a missing type fails the
// comparison too.
bool EstradaTest::cadastraPlano(const QString& digitos, const QString& descricao, const QString& lancamento) {
    return cadastra("cad_plano_contas", [&](Driver& d) {
        d.digita(QStringLiteral("edtcadastro"), digitos);
        d.tecla(Qt::Key_Return);
        d.digita(QStringLiteral("edtdescricao"), descricao);
        d.digita(QStringLiteral("cbtipo"), QStringLiteral("Analítico"));
        d.digita(QStringLiteral("cbtipo_lancamento_financeiro"), lancamento);
    }, QStringLiteral("chart of accounts")) &&
           confere(QStringLiteral("SELECT CADASTRO || '|' || TIPO || '|' || TIPO_LANCAMENTO_FINANCEIRO FROM "
                                  "CAD_PLANO_CONTAS WHERE EMPRESA = 1 AND DESCRICAO = '%1'")
                       .arg(descricao),
                   QStringLiteral("%1.%2.%3.%4.%5|Analítico|")
                           .arg(digitos.mid(0, 2), digitos.mid(2, 2), digitos.mid(4, 2), digitos.mid(6, 2), digitos.mid(8, 3)) +
                       lancamento);
}

// Compares as text, so esperado must be written the way the database value reads. It reports a
// mismatch without ending the test and returns the result, so callers can chain it with &&.
bool EstradaTest::confere(const QString& sql, const QString& esperado) {
    const QString obtido = valor(sql);
    EXPECT_EQ(obtido, esperado) << sql.toStdString();
    return obtido == esperado;
}

// Opens the settings behind their password window, lets ajusta change them, saves, and returns the
// names of the windows that opened. The company row is read before and after, and the difference
// tells which settings count as steps of the guide.
QStringList EstradaTest::configura(const Roteiro& ajusta) {
    const QStringList antes = colunasEmpresa();
    const QStringList abertas = menu("cad_empresa_configuracoes", {[this](Driver& s) {
                                                  s.digita(QStringLiteral("edtsenha"), senha_);
                                                  s.clica(QStringLiteral("btnok"));
                                              },
                                              [&](Driver& c) {
                                                  // Runs before the field below is typed, so a value
                                                  // that ajusta gives for those days is replaced by
                                                  // 30.
                                                  ajusta(c);
                                                  // A new company has no days for the credit bureau.
                                                  c.digita(QStringLiteral("edtdias_atraso_spc"), QStringLiteral("30"));
                                                  grava(c);
                                              }});
    // The settings the save changed, each a step of the guide.
    for (const QString& c : colunasEmpresa()) {
        if (!antes.contains(c)) {
            anotaPasso(QStringLiteral("configuracao ") + c.section(u'=', 0, 0));
        }
    }
    return abertas;
}

// Opens a new connection for each query, apart from the program's own, so it sees only committed
// work and leaves no transaction open between two checks. Each row is one text with its columns
// joined by "|".
QStringList EstradaTest::linhas(const QString& sql) {
    db::Connection c(paramsFor(pasta_.filePath(QStringLiteral("data/DADOS.FDB")).toStdString()));
    c.connect();
    return linhas_consulta(c, sql);
}

// The first row, or an empty text when there is none. No row and an empty value look alike here,
// so a check for absence is better written with COUNT.
QString EstradaTest::valor(const QString& sql) {
    return linhas(sql).value(0);
}

// Takes the messages shown since the last call, each as "kind: text", and empties the list. A
// second call in a row therefore returns nothing.
QStringList EstradaTest::vistas() {
    QStringList l;
    for (const auto& m : messages().shown) {
        l << m.kind + QStringLiteral(": ") + (m.text.isEmpty() ? m.line1 + u' ' + m.line2 : m.text);
    }
    messages().shown.clear();
    return l;
}

// Replaces the answers still waiting instead of adding to them, so all the answers for the next
// action must be given in one call.
void EstradaTest::responde(std::initializer_list<bool> respostas) {
    messages().answers = respostas;
}

// Each call names the same PDF in the test's folder, so the file of one report is not to be relied
// on after the next is printed.
QString EstradaTest::imprimeNaTela(Driver& d, const QString& botao) {
    return imprimeVideoEmPdf(d, botao, pasta_.filePath(QStringLiteral("relatorio.pdf")));
}

// Checks the cash books in two ways and returns a sentence for each difference: every account's
// balance against the sum of its lines, then every line's balance against the running sum up to
// it. An empty list means that they agree.
QStringList EstradaTest::saldosForaDosLancamentos() {
    QStringList fora;
    for (const QString& c : linhas(QStringLiteral("SELECT C.CADASTRO, CAST(COALESCE(C.SALDO, 0) AS NUMERIC(15,2)), "
                                                  "CAST((SELECT COALESCE(SUM(I.CREDITO - I.DEBITO), 0) FROM CAD_IT_CONTA I "
                                                  "WHERE I.EMPRESA = C.EMPRESA AND I.CONTA = C.CADASTRO) AS NUMERIC(15,2)) "
                                                  "FROM CAD_CONTA C WHERE C.EMPRESA = 1 ORDER BY C.CADASTRO"))) {
        const QStringList p = c.split(u'|');
        // Both amounts were cast to two decimals in the query, so equal values have equal texts
        // and can be compared as such.
        if (p.value(1) != p.value(2)) {
            fora << QStringLiteral("account %1 balance %2, its lines %3").arg(p.value(0), p.value(1), p.value(2));
        }
    }
    QString conta;
    qint64 corrido = 0;
    for (const QString& l : linhas(QStringLiteral("SELECT CONTA, SEQ, CAST(CREDITO * 100 AS BIGINT), CAST(DEBITO * 100 AS "
                                                  "BIGINT), CAST(SALDO * 100 AS BIGINT) FROM CAD_IT_CONTA WHERE EMPRESA = 1 "
                                                  "ORDER BY CONTA, DATA, SEQ"))) {
        const QStringList p = l.split(u'|');
        // The query sorts by account first, so a new code means that the former account is
        // finished and the sum starts again at 0.
        if (p.value(0) != conta) {
            conta = p.value(0);
            corrido = 0;
        }
        // Counted in whole cents to keep rounding out of the sum: a credit of 100,00 and then a
        // debit of 30,00 give 10000 and 7000, which the two lines' balances must match exactly.
        corrido += p.value(2).toLongLong() - p.value(3).toLongLong();
        if (p.value(4).toLongLong() != corrido) {
            fora << QStringLiteral("account %1 line %2 balance %3, running sum %4")
                        .arg(conta, p.value(1), reais(p.value(4).toLongLong() / 100.0), reais(corrido / 100.0));
        }
    }
    return fora;
}

// Reads the grid as the user sees it: the displayed text of each cell, with the columns joined by
// "|". A grid that is not found gives an empty list.
QStringList linhasGrade(Driver& d, const QString& grade) {
    QStringList r;
    auto* g = d.controle<QTableView>(grade);
    for (int i = 0; g && i < g->model()->rowCount(); ++i) {
        QStringList l;
        for (int c = 0; c < g->model()->columnCount(); ++c) {
            l << g->model()->index(i, c).data().toString();
        }
        r << l.join(u'|');
    }
    return r;
}

// Collects the amounts printed on the lines that match marca, one list per line and in the order
// of the text. "Total 1.234,56 -10,00" gives "1.234,56" and "-10,00". A matching line without
// amounts still adds an empty list, so positions keep following the marked lines.
std::vector<QStringList> valoresImpressos(const QString& texto, const QRegularExpression& marca) {
    static const QRegularExpression valor(QStringLiteral("(-?\\d{1,3}(?:\\.\\d{3})*,\\d{2})"));
    std::vector<QStringList> r;
    for (const QString& linha : texto.split(u'\n')) {
        if (!marca.match(linha).hasMatch()) {
            continue;
        }
        QStringList v;
        for (auto it = valor.globalMatch(linha); it.hasNext();) {
            v << it.next().captured(1);
        }
        r.push_back(v);
    }
    return r;
}

// Turns a printed amount into cents: "1.234,56" loses its dot, gets a decimal point and becomes
// 123456. The rounding matters because 0.29 * 100 comes out just below 29 in a double and would be
// cut to 28. A text that is no number gives 0.
qint64 centavos(const QString& valor) {
    QString t = valor;
    t.remove(u'.').replace(u',', u'.');
    return std::llround(t.toDouble() * 100);
}

// Follows the program's own clock and not the system date, so it agrees with what the program
// takes as today.
QString EstradaTest::hoje() const {
    return relogio().date().toString(QStringLiteral("dd/MM/yyyy"));
}

// Saves the window with F10 and returns the names of the windows that opened during the save,
// handled by roteiros. The list is empty both for a plain save and for one that was not possible;
// the second is also reported as a failure.
QStringList grava(Driver& d, std::vector<Roteiro> roteiros) {
    // F10 saves only while "Gravar" could be pressed.
    const QString porque = d.impedimento(QStringLiteral("btngravar"));
    if (!porque.isEmpty()) {
        ADD_FAILURE() << d.janela()->objectName().toStdString() << ": btngravar is " << porque.toStdString()
                      << ": a user could not save with it";
        return {};
    }
    // Moving the focus to the button makes the field typed last lose it, so whatever that field
    // does on leaving happens before the save.
    d.foca(QStringLiteral("btngravar"));
    return teclaCom(d, Qt::Key_F10, std::move(roteiros));
}

// For a key that opens modal windows: the key press does not return until they are closed, so
// their scripts have to be handed over together with it. clicaCom does the same for a button.
QStringList teclaCom(Driver& d, int tecla, std::vector<Roteiro> roteiros) {
    return comJanelas([&] { d.tecla(tecla); }, std::move(roteiros), kPrazo);
}

QStringList clicaCom(Driver& d, const QString& botao, std::vector<Roteiro> roteiros) {
    return comJanelas([&] { d.clica(botao); }, std::move(roteiros), kPrazo);
}

// Types texts into the cells of the current row, starting from the cell that has the focus. The
// cells must be listed in the order in which Tab meets them, because the movement only goes
// forward.
bool digitaLinha(Driver& d, const QString& grade, const std::vector<std::pair<const char*, QString>>& celulas) {
    auto* g = d.controle<QTableView>(grade);
    if (!g) {
        return false;
    }
    d.foca(grade);
    for (const auto& [campo, texto] : celulas) {
        // Tab along the row to the cell, as the user does.
        auto* m = dynamic_cast<ui::ModeloGrade*>(g->model());
        const int coluna = m ? m->colunaDoCampo(campo) : -1;
        // The limit of 20 keeps a column that Tab never reaches from looping for ever; the check
        // after it turns that into a failure.
        for (int i = 0; i < 20 && g->currentIndex().column() != coluna; ++i) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : g, Qt::Key_Tab);
        }
        if (g->currentIndex().column() != coluna) {
            ADD_FAILURE() << "the cell " << campo << " of " << grade.toStdString() << " was not reached with Tab";
            return false;
        }
        for (const QChar c : texto) {
            // Looked up again for each character, because the first one can open the cell's
            // editor, which then holds the focus and must receive the rest. The texts must stay
            // within Latin-1, as the key is sent in that form.
            QWidget* alvo = QApplication::focusWidget() ? QApplication::focusWidget() : g;
            QTest::keyClick(alvo, c.toLatin1());
        }
    }
    // The last cell left with Tab, as the user leaves it for the window's "Gravar".
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : g, Qt::Key_Tab);
    return true;
}

// pagina may also be the name of a control on the page, as cadastraAtendente uses it.
void abreAba(Driver& d, const QString& pagina) {
    d.abreAbas(pagina);
}

}  // namespace zx::test::estradas
