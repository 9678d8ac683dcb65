/*
 * Drives the program's windows in tests against private copies of the template databases.
 * JanelaTest::SetUp copies the two files, attaches them through dm and fills in the session
 * globals a login would leave; TearDown undoes the attachment before deleting the files. Driver
 * then acts on a window as keyboard and mouse would, comJanelas answers the modal windows an
 * action opens, and TelaSubstituta takes the place of a screen opened by name. Windows and tests
 * talk through program globals such as codigo_retorno and titulo_tela_atual, so checks must read
 * them before another window overwrites them.
 */
#include "support/janela_teste.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/erros_banco.h"
#include "common/origem_dados.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/statement.h"
#include "platform/ui/janela.h"
#include "support/cache_teste.h"
#include "support/consultas.h"
#include "support/scripted_messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableView>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <set>
#include <utility>
#include <vector>

namespace zx::test {

QString pastaModelo() {
    return QStringLiteral(ZX_TEST_TEMPLATE_DIR);
}

namespace {

// The running number keeps copies apart within the process: the first is janela_1_DADOS.FDB.
// copy_file throws if the target exists.
std::string copia(const char* nome) {
    static std::atomic<int> n{0};
    const std::string destino = tempDir() + "/janela_" + std::to_string(++n) + "_" + nome;
    std::filesystem::copy_file(
        (pastaModelo() + QLatin1Char('/') + QLatin1String(nome)).toStdString(), destino);
    // Done before anything attaches to the copy.
    if (cacheDoPrograma()) {
        gravaCacheTeste(destino, 0);
    }
    return destino;
}

}  // namespace

void conectaComoAdministrador(const db::ConnectionParams& dados,
                              const db::ConnectionParams& historico, bool todas) {
    // Owned by whoever called: JanelaTest::TearDown deletes it. A second call without that would
    // lose the first one.
    dm = new Tdm;
    // Through the program's own start-up: a step it forgets fails every window test too. Most
    // cases never print nor read the audit database: those two attach when first used (an
    // attachment and its detach are most of what a case costs the engine).
    dm->conecta(dados, historico, todas ? Tdm::Abertura::Imediata : Tdm::Abertura::SobDemanda);
    diretorio_servidor = QString::fromStdString(tempDir());
    // What the login window leaves behind for the administrator of company 1.
    empresa_atual = 1;
    // The session globals are set before inicia_sessao() runs. They match the rows
    // direitosAdministrador changes, which are those of company 1 and user 1.
    usuario_logado = 1;
    login_usuario = QStringLiteral(" ADMINISTRADOR");
    login_efetuado = true;
    inicia_sessao();
}

void JanelaTest::SetUp() {
    // A fatal failure here skips the test body, but TearDown still runs, so it has to cope with
    // nothing having been opened.
    ASSERT_TRUE(QFile::exists(pastaModelo() + QStringLiteral("/pronto")))
        << "test template missing: " << pastaModelo().toStdString();
    arquivos_ = {copia("DADOS.FDB"), copia("HISTORICO_SISTEMA.FDB")};
    conectaComoAdministrador(paramsFor(arquivos_[0]), paramsFor(arquivos_[1]));
    mostra_botao_novo_consulta = false;
    texto_retorno.clear();
    codigo_retorno = 0;
    // What one case hands to the next window must not reach the next case's windows.
    filtro_relatorio.clear();
    limpa_selecao_pessoa();
}

void JanelaTest::TearDown() {
    // Deleted before the files go, as it holds the attachments to them. Set to null so that a
    // later TearDown, after a SetUp that stopped early, deletes nothing.
    delete dm;
    dm = nullptr;
    for (const auto& a : arquivos_) {
        std::error_code ec;
        std::filesystem::remove(a, ec);
    }
}

db::Connection& JanelaTest::banco() {
    return dm->Firebird;
}

db::Connection& JanelaTest::historico() {
    return dm->Historico_Sistema;
}

QStringList JanelaTest::linhas(const QString& sql) {
    return linhas_consulta(banco(), sql);
}

QStringList JanelaTest::linhasHistorico(const QString& sql) {
    return linhas_consulta(historico(), sql);
}

void JanelaTest::executa(const std::string& sql) {
    banco().execute(sql);
}

// Cuts the main connection from outside, as a lost network would: its own attachment number is
// read first, then a second connection deletes that row from MON$ATTACHMENTS, which makes Firebird
// shut the attachment down. Work on banco() fails from then on until religaConexao().
void JanelaTest::derrubaConexao() {
    db::Statement id(banco(), "SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
    id.execute();
    ASSERT_TRUE(id.next());
    const std::string anexo = id.field(0).asString().toStdString();
    id.close();
    db::Connection outra(banco().params());
    outra.connect();
    outra.execute("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = " + anexo);
}

void JanelaTest::religaConexao() {
    banco().disconnect();
    banco().connect();
}

TratadorDoPrograma::TratadorDoPrograma() {
    // The handler is shared by the whole process, hence the destructor putting an empty one back
    // for the tests that follow.
    ui::Janela::defineTratadorErros(trata_erro_aplicacao);
}

TratadorDoPrograma::~TratadorDoPrograma() {
    ui::Janela::defineTratadorErros({});
}

void JanelaTest::direitos(const QString& tela, bool consultar, bool gravar, bool excluir,
                          bool senha) {
    direitosAdministrador(tela, consultar, gravar, excluir, senha);
}

// `tela` must come in lower case, since it is compared with LOWER(NOME): a name with a capital
// matches no row, and the update then changes nothing without an error.
void direitosAdministrador(const QString& tela, bool consultar, bool gravar, bool excluir,
                           bool senha) {
    const auto sn = [](bool b) { return b ? QStringLiteral("'Sim'") : QStringLiteral("'Não'"); };
    const QString sql =
        QStringLiteral(
            "UPDATE CAD_PRIVILEGIO_ACESSO SET PERMITE_CONSULTAR = %1, PERMITE_GRAVAR = %2, "
            "PERMITE_EXCLUIR = %3, USA_SENHA_PREVENCAO_ALTERACAO = %4 WHERE EMPRESA = 1 AND "
            "USUARIO_SISTEMA = 1 AND TELA_SISTEMA = (SELECT CADASTRO FROM CAD_TELA_SISTEMA "
            "WHERE LOWER(NOME) = '%5')")
            .arg(sn(consultar), sn(gravar), sn(excluir), sn(senha), tela);
    db::Statement st(dm->Firebird, sql.toStdString());
    st.execute();
}

// Opens the screen first without and then with the right to consult, checking both the visibility
// and the exact messages. The rights are written before each window is created, and the last part
// shows the same window twice to prove that the check belongs to its first showing.
void JanelaTest::confereDireitosAoMostrar(const QString& tela,
                                          const std::function<std::unique_ptr<QDialog>()>& cria) {
    SCOPED_TRACE(tela.toStdString());
    // Drops messages left by earlier steps, so that the comparison below sees only the refusal.
    mensagens();
    direitos(tela, false, false, false);
    {
        auto j = cria();
        j->show();
        QCoreApplication::processEvents();
        EXPECT_FALSE(j->isVisible());
        EXPECT_EQ(
            mensagens(),
            QStringList{
                QStringLiteral("Atenção: Usuário ") + login_usuario +
                QStringLiteral(" não tem Permissão para Consultar a Tela ") + j->windowTitle() +
                QStringLiteral("\rVerifique com o Administrador do Sistema da sua Empresa")});
    }
    direitos(tela, true, true, false);
    auto j = cria();
    j->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(mensagens(), QStringList());
    // The right taken away meanwhile: shown again, the window is neither refused nor readied anew.
    direitos(tela, false, false, false);
    j->hide();
    j->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(mensagens(), QStringList());
    j->hide();
}

void JanelaTest::confereTelaAposFilho(QDialog& janela, const QString& tela, int tecla,
                                      const QString& filho) {
    SCOPED_TRACE(tela.toStdString());
    const int codigo =
        linhas(QStringLiteral("SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = '") + tela +
               QStringLiteral("'"))
            .value(0)
            .toInt();
    // An unknown screen name gives an empty list, whose value(0) converts to 0, and stops here.
    ASSERT_GT(codigo, 0);
    TelaSubstituta substituta(filho);
    Driver(&janela).tecla(tecla);
    EXPECT_EQ(substituta.aberturas, 1);
    EXPECT_EQ(titulo_tela_atual, janela.windowTitle());
    EXPECT_EQ(tela_sistema_atual, codigo);
    EXPECT_TRUE(permite_gravar_tela);
    EXPECT_FALSE(permite_excluir_tela);
}

void JanelaTest::confereAuditoriaAoAbrir(const QString& tela, int& entregue, int codigo,
                                         const QString& consulta, const QString& auditoria) {
    const int esperada =
        linhas(QStringLiteral("SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = '") + auditoria +
               QStringLiteral("'"))
            .value(0)
            .toInt();
    ASSERT_GT(esperada, 0);
    for (const int inicial : {codigo, 0}) {
        SCOPED_TRACE(inicial);
        entregue = inicial;
        TelaSubstituta substituta(consulta, codigo);
        auto j = criaTela(tela);
        ASSERT_NE(j, nullptr);
        // Building the driver shows the window and runs its pending events, which is what sets the
        // search going.
        Driver d(j.get());
        EXPECT_EQ(substituta.aberturas, inicial == 0 ? 1 : 0);
        EXPECT_EQ(entregue, codigo);
        EXPECT_EQ(titulo_tela_atual, j->windowTitle());
        EXPECT_EQ(tela_sistema_atual, esperada);
    }
}

void JanelaTest::confereGravarSegueDireito(const QString& tela,
                                           const std::function<std::unique_ptr<QDialog>()>& cria,
                                           const QString& botao) {
    SCOPED_TRACE(tela.toStdString());
    for (const bool gravar : {false, true}) {
        // The right is changed before the window is made, and each round makes a new one, so
        // neither depends on a window noticing a later change.
        direitos(tela, true, gravar, false);
        auto j = cria();
        EXPECT_EQ(Driver(j.get()).habilitado(botao), gravar);
    }
}

Driver::Driver(QWidget* janela) : janela_(janela) {
    if (!janela_->isVisible()) {
        janela_->show();
    }
    // Without an active window Qt reports no focus widget, and tecla() and focado() depend on it.
    QApplication::setActiveWindow(janela_);
    QCoreApplication::processEvents();
}

QWidget* Driver::achaControle(const QString& nome) const {
    auto* w = janela_->findChild<QWidget*>(nome);
    // EXPECT records the failure but goes on, so a wrong name comes back as null.
    EXPECT_NE(w, nullptr) << "no control " << nome.toStdString() << " in "
                          << janela_->objectName().toStdString();
    return w;
}

void Driver::foca(const QString& nome) {
    QApplication::setActiveWindow(janela_);
    // The Tab reason makes a line edit select its whole text, as when the user arrives by
    // keyboard. Events are then run so that focus handlers finish before the next step.
    achaControle(nome)->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
}

void Driver::abreAbas(const QString& nome) {
    std::vector<std::pair<QTabWidget*, QWidget*>> abas;
    // Climbs from the control to the window, noting each tab page on the way. QTabWidget keeps its
    // pages in an inner stacked widget, so the tab widget is the page's grandparent, not its
    // parent.
    for (QWidget* w = achaControle(nome); w && w != janela_; w = w->parentWidget()) {
        QWidget* pilha = w->parentWidget();
        if (auto* t = pilha ? qobject_cast<QTabWidget*>(pilha->parentWidget()) : nullptr; t && t->indexOf(w) >= 0) {
            abas.emplace_back(t, w);
        }
    }
    // The pages were gathered from the inside out; they are opened from the outside in.
    for (auto it = abas.rbegin(); it != abas.rend(); ++it) {
        it->first->setCurrentWidget(it->second);
    }
    QCoreApplication::processEvents();
}

void Driver::digita(const QString& nome, const QString& texto) {
    if (comoUsuario) {
        abreAbas(nome);  // the user clicks the control's tab first
    }
    foca(nome);
    QWidget* w = achaControle(nome);
    if (comoUsuario) {
        // A user types where the cursor is: a field that did not keep it (a handler moved it on,
        // a control hidden or disabled) takes nothing a keyboard sends.
        QString porque = impedimento(nome);
        QWidget* cursor = QApplication::focusWidget();
        // The cursor may also sit in a child of the control, as with composite editors, and that
        // counts as having it.
        if (porque.isEmpty() && cursor != w && !(cursor && w->isAncestorOf(cursor))) {
            porque = QStringLiteral("without the cursor (it is on %1)")
                         .arg(cursor ? cursor->objectName() : QStringLiteral("nothing"));
        }
        if (!porque.isEmpty()) {
            ADD_FAILURE() << nome.toStdString() << " is " << porque.toStdString() << ": a user could not type into it";
            return;
        }
    }
    // With the old content selected, the first key replaces it. An empty `texto` sends no key, so
    // the old text stays, merely selected.
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->selectAll();
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
        m->selectAll();
    } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
        t->selectAll();
    }
    // Letters beyond ASCII go as the text of a key event, as a keyboard layout sends them.
    for (const QChar c : texto) {
        if (c.unicode() < 128) {
            QTest::keyClick(w, c.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

void Driver::tecla(int t, Qt::KeyboardModifiers mods) {
    // The key goes to whatever has the focus, even in another window; `janela_` is only the
    // fallback when nothing has it.
    QWidget* alvo = QApplication::focusWidget();
    QTest::keyClick(alvo ? alvo : janela_, static_cast<Qt::Key>(t), mods);
}

void Driver::clica(const QString& nome) {
    auto* b = qobject_cast<QAbstractButton*>(achaControle(nome));
    ASSERT_NE(b, nullptr) << nome.toStdString();
    if (comoUsuario) {
        const QString porque = impedimento(nome);
        if (!porque.isEmpty()) {
            ADD_FAILURE() << nome.toStdString() << " is " << porque.toStdString() << ": a user could not press it";
            return;
        }
        // A real press moves the focus before the button acts, so the field being left runs its
        // exit handler first. If that handler shows a message, say 3 recorded where there were 2,
        // the press is taken as used up and the button is not clicked.
        if ((b->focusPolicy() & Qt::ClickFocus) && !b->hasFocus()) {
            const std::size_t vistas = test::messages().shown.size();
            b->setFocus(Qt::MouseFocusReason);
            // What the press set going ends before the release, as between a user's two events.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            if (test::messages().shown.size() > vistas) {
                return;
            }
        }
    }
    // Qt ignores click() on a disabled button, so without `comoUsuario` such a click passes
    // silently.
    b->click();
}

// Returns the word that completes the failure messages of digita and clica, or an empty string
// when the control can be used. A control on a closed tab page counts as hidden, because
// isVisible() depends on its parents too.
QString Driver::impedimento(const QString& nome) const {
    QWidget* w = achaControle(nome);
    if (!w) {
        return QStringLiteral("missing");
    }
    if (!w->isVisible()) {
        return QStringLiteral("hidden");
    }
    return w->isEnabled() ? QString() : QStringLiteral("disabled");
}

// Lists the controls Tab lands on, leaving out the start and including the target: from a through
// b to c gives {b, c}. If the target is not met, the list holds `maximo` names and ends elsewhere;
// if the focus is already there, it is empty.
QStringList Driver::tabulaAte(const QString& de, const QString& para, int maximo) {
    foca(de);
    QStringList caminho;
    for (int i = 0; i < maximo && focado() != para; ++i) {
        tecla(Qt::Key_Tab);
        caminho << focado();
    }
    return caminho;
}

QString Driver::texto(const QString& nome) const {
    QWidget* w = achaControle(nome);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        return e->text();
    }
    if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
        return m->toPlainText();
    }
    if (auto* t = qobject_cast<QTextEdit*>(w)) {
        return t->toPlainText();
    }
    if (auto* c = qobject_cast<QCheckBox*>(w)) {
        // Check boxes read as "2" when checked and "1" when not, the values tests compare with.
        return c->isChecked() ? QStringLiteral("2") : QStringLiteral("1");
    }
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        return c->currentText();
    }
    // Other kinds of control, labels among them, read as empty text.
    return {};
}

bool Driver::habilitado(const QString& nome) const {
    return achaControle(nome)->isEnabled();
}

bool Driver::visivel(const QString& nome) const {
    return achaControle(nome)->isVisible();
}

QString Driver::focado() const {
    QWidget* f = QApplication::focusWidget();
    return f ? f->objectName() : QString();
}

// Runs `acao` while a timer watches for modal windows, handing each new one to the next script in
// turn. The action usually blocks inside a window's own event loop, and the timer fires within
// that loop, which is how scripts get to run at all. Returns the object names of the windows in
// the order they were seen.
QStringList comJanelas(const std::function<void()>& acao,
                       std::vector<std::function<void(Driver&)>> roteiros,
                       std::chrono::milliseconds prazo) {
    QStringList abertas;
    QPointer<QWidget> antes = QApplication::activeModalWidget();
    // Windows already open (the one a nested call's caller sits on, and those under it) come
    // back on top as the action's windows close: they are not the action's.
    std::vector<QPointer<QWidget>> ja_abertas;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible()) {
            ja_abertas.emplace_back(w);
        }
    }
    // Guarded: a window freed and the next one made at its address must count as new.
    struct Vista {
        QPointer<QWidget> janela;
        QElapsedTimer desde;
    };
    std::vector<Vista> vistas;
    std::size_t proximo = 0;
    QTimer olho;
    // An interval of zero fires whenever the event loop has nothing else to do.
    olho.setInterval(0);
    QObject::connect(&olho, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        // Only the active modal window is looked at, so windows opened without being modal are
        // neither listed nor scripted.
        if (!w || w == antes || !w->isVisible() ||
            std::find(ja_abertas.begin(), ja_abertas.end(), w) != ja_abertas.end()) {
            return;
        }
        const auto vista = std::find_if(vistas.begin(), vistas.end(),
                                        [w](const Vista& v) { return v.janela == w; });
        if (vista != vistas.end()) {
            // Reached when a window seen before is still on top after its script and the reject()
            // below. The seconds in the message are cut, not rounded: 2500 ms reads as 2 s.
            if (vista->desde.hasExpired(prazo.count())) {
                ADD_FAILURE()
                    << "The window " << w->objectName().toStdString() << " ("
                    << w->windowTitle().toStdString() << ") was still open "
                    << std::chrono::duration_cast<std::chrono::seconds>(prazo).count()
                    << " s after it showed: it refused to close or waited for what no script did.";
                // Hidden, its modal loop ends and the action returns; done() is not asked again.
                w->hide();
            }
            return;
        }
        // Noted before the script runs, because the script may close or even free the window;
        // `guarda` turns null in that case.
        vistas.push_back({w, {}});
        vistas.back().desde.start();
        abertas << w->objectName();
        QPointer<QWidget> guarda = w;
        // With two scripts and three windows, the third gets no script and is simply rejected
        // below.
        if (proximo < roteiros.size()) {
            Driver d(w);
            roteiros[proximo++](d);
        }
        // A window the script left open is cancelled, so that the action can go on. One that
        // refuses is left to the time limit above.
        if (guarda && guarda->isVisible()) {
            if (auto* dlg = qobject_cast<QDialog*>(guarda.data())) {
                dlg->reject();
            }
        }
    });
    olho.start();
    acao();
    olho.stop();
    QCoreApplication::processEvents();
    return abertas;
}

namespace {

// The dialog TelaSubstituta puts in a screen's place. It reports back through the reference `t_`,
// so the TelaSubstituta must outlive it.
class Substituta : public QDialog {
public:
    Substituta(TelaSubstituta& t, QWidget* pai) : QDialog(pai), t_(t) {
        setObjectName(t.nome);
        setWindowTitle(QStringLiteral("Substituta ") + t.nome);
        setModal(true);
    }
    int resposta = 0;
    QString respostaTexto;

protected:
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        ++t_.aberturas;
        // What the opener handed over is copied before the lines below overwrite the same globals.
        t_.texto_recebido = texto_retorno;
        t_.codigo_recebido = codigo_retorno;
        t_.registro_recebido = codigo_registro_atual;
        t_.titulo_durante = titulo_tela_atual;
        t_.origem_recebida = origem_dados;
        // Changed on purpose, as a real child screen would, so that an opener which does not
        // restore its own values is found out by confereTelaAposFilho.
        titulo_tela_atual = windowTitle();
        tela_sistema_atual = 999;
        permite_gravar_tela = false;
        codigo_retorno = resposta;
        // A null string leaves texto_retorno alone; an empty but non-null one does overwrite it.
        if (!respostaTexto.isNull()) {
            texto_retorno = respostaTexto;
        }
        // Put off until the event loop runs, since the window is still being shown here. The
        // opener gets a rejected dialog and finds the answer in the globals.
        QTimer::singleShot(0, this, &QDialog::reject);
    }

private:
    TelaSubstituta& t_;
};

}  // namespace

TelaSubstituta::TelaSubstituta(const QString& n, int resposta, QString respostaTexto) : nome(n) {
    // The factory captures `this`, so the object must stay where it is while registered. Each
    // opening makes a new dialog, and `aberturas` adds them all up.
    registerScreen(nome, [this, resposta, respostaTexto](QWidget* pai) -> std::unique_ptr<QDialog> {
        auto d = std::make_unique<Substituta>(*this, pai);
        d->resposta = resposta;
        d->respostaTexto = respostaTexto;
        return d;
    });
}

TelaSubstituta::~TelaSubstituta() {
    // Leaves no factory behind that points at a destroyed object.
    unregisterScreen(nome);
}

// Checks a filter box that reveals a code field: ticking it must show the field and move the focus
// there, and clearing must undo both tick and text. The box has to start unticked. Typing "1a2-3"
// must leave "123", as the field takes digits only.
void confereCondicaoFiltro(Driver& filtro, const QString& caixa, const QString& codigo) {
    SCOPED_TRACE(caixa.toStdString());
    EXPECT_FALSE(filtro.visivel(codigo));
    filtro.clica(caixa);
    EXPECT_TRUE(filtro.visivel(codigo));
    EXPECT_EQ(filtro.focado(), codigo);
    filtro.digita(codigo, QStringLiteral("1a2-3"));
    EXPECT_EQ(filtro.texto(codigo), QStringLiteral("123"));
    filtro.clica(QStringLiteral("btnlimpar"));
    EXPECT_EQ(filtro.texto(caixa), QStringLiteral("1"));
    EXPECT_EQ(filtro.texto(codigo), QString());
    EXPECT_FALSE(filtro.visivel(codigo));
}

QStringList textosColuna(const QTableView* grade, int coluna) {
    QStringList r;
    const QAbstractItemModel* m = grade->model();
    for (int i = 0; i < m->rowCount(); ++i) {
        // Reads the display text in the model's row order; a model without rows gives an empty
        // list.
        r << m->index(i, coluna).data().toString();
    }
    return r;
}

QStringList mensagens() {
    QStringList l;
    for (const auto& m : messages().shown) {
        l << (m.kind + QStringLiteral(": ") +
              (m.kind == QStringLiteral("Exclusão") ? m.line1 + QLatin1Char('|') + m.line2
                                                    : m.text));
    }
    // Emptied on reading, so each call returns only what was shown since the previous one. A
    // deletion question gives "Exclusão: line1|line2", other kinds their whole text after the
    // kind.
    messages().shown.clear();
    return l;
}

}  // namespace zx::test
