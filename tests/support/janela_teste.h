#pragma once
// What every window test stands on: copies of the template databases at the current schema
// (made once per build by the fresh installation), the data module attached to them with
// company 1 and its administrator logged in, and a driver that works a window through its
// named controls.

#include "support/database_fixture.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class QDialog;
class QTableView;
class QWidget;

namespace zx::test {

// The template folder (DADOS.FDB, HISTORICO_SISTEMA.FDB) the build made.
QString pastaModelo();

// The data module (dm) attached to these databases as the program's start-up does, and the
// session the login window leaves for the administrator of company 1. The audit and report
// connections attach on their first use, unless `todas` asks for all three at once, as the
// program attaches them (a workstation of a timed day, whose first save would pay them).
void conectaComoAdministrador(const db::ConnectionParams& dados,
                              const db::ConnectionParams& historico, bool todas = false);

// The administrator's rights on a screen of company 1 ("Sim"/"Não" each), in the data module's
// database.
void direitosAdministrador(const QString& tela, bool consultar, bool gravar, bool excluir,
                           bool senha = false);

class JanelaTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    db::Connection& banco();      // the data module's main connection
    db::Connection& historico();  // its audit connection
    // Rows of a query on the main (or audit) database, columns joined by '|'.
    QStringList linhas(const QString& sql);
    QStringList linhasHistorico(const QString& sql);
    void executa(const std::string& sql);
    // The server ends the main connection's attachment, as a restart or a dropped network does
    // (another attachment deletes its monitoring row); religaConexao attaches it anew, as the
    // clerk entering the program again, for the test's own reads.
    void derrubaConexao();
    void religaConexao();
    // The logged user's rights on a screen ("Sim"/"Não" each).
    void direitos(const QString& tela, bool consultar, bool gravar, bool excluir,
                  bool senha = false);
    // A window that checks the user's rights to it (screen `tela`) when it first shows: without
    // the right to consult it says so and does not stay; with it, it opens and the check is not
    // made again when it shows anew.
    void confereDireitosAoMostrar(const QString& tela,
                                  const std::function<std::unique_ptr<QDialog>()>& cria);
    // The window's own title and rights (consult and save, not delete) are in force again after
    // `tecla` opened the child screen `filho` from it.
    void confereTelaAposFilho(QDialog& janela, const QString& tela, int tecla,
                              const QString& filho);
    // Shown to a user who may consult screen `tela`, the window `cria` makes enables `botao` only
    // when the user may also save.
    // Window `tela` opened with the record `codigo` handed over in `entregue`, then with none
    // (its lookup `consulta` answering `codigo`): either way its own title is in force and the
    // rights, and so the audit rows, of screen `auditoria`.
    void confereAuditoriaAoAbrir(const QString& tela, int& entregue, int codigo,
                                 const QString& consulta, const QString& auditoria);
    void confereGravarSegueDireito(const QString& tela,
                                   const std::function<std::unique_ptr<QDialog>()>& cria,
                                   const QString& botao = QStringLiteral("btngravar"));

private:
    std::string pasta_;
    std::vector<std::string> arquivos_;
};

// Drives one window: controls found by objectName, keys and text through real key events.
class Driver {
public:
    explicit Driver(QWidget* janela);

    QWidget* janela() const { return janela_; }
    template <class T>
    T* controle(const QString& nome) const {
        return static_cast<T*>(achaControle(nome));
    }
    QWidget* achaControle(const QString& nome) const;
    // Focuses the control (running the exit of the one left), selects its text and types.
    void digita(const QString& nome, const QString& texto);
    void foca(const QString& nome);
    // Opens every tab on the way to the control, the outer ones first, as a user clicks them.
    void abreAbas(const QString& nome);
    // A key to the focused control (through the window's key preview).
    void tecla(int tecla, Qt::KeyboardModifiers mods = Qt::NoModifier);
    // Clicks the button or box. With `comoUsuario` it refuses one that is hidden or disabled:
    // the test fails naming it and nothing is clicked; and, as a mouse press does, a control
    // that takes the focus on a click takes it first, running the exit of the field left: when
    // that exit shows a message, the click never lands (the message box takes the release).
    void clica(const QString& nome);
    // Set by the road tests, so a road never passes on a button no user can press; a window
    // test may click, as the code does, what the user could not.
    static inline bool comoUsuario = false;
    // Why a user could not press the control (hidden, disabled), empty when they could.
    QString impedimento(const QString& nome) const;
    // Focuses `de` and presses Tab until `para` has the focus, `maximo` presses at most;
    // answers the controls the focus went through, for a failure's message.
    QStringList tabulaAte(const QString& de, const QString& para, int maximo = 4);
    QString texto(const QString& nome) const;
    bool habilitado(const QString& nome) const;
    bool visivel(const QString& nome) const;
    QString focado() const;

private:
    QWidget* janela_;
};

// Runs `acao`; each modal window it opens goes, in turn, to the next script, which works it
// and closes it (a script that leaves it open has it closed with Esc). Returns the names of
// the windows opened. A window still open `prazo` after it showed (one that refuses to close,
// or waits for an answer no script gives) fails the test, naming it, and is hidden so the
// action can return.
inline constexpr std::chrono::milliseconds kPrazoJanela = std::chrono::minutes(5);
QStringList comJanelas(const std::function<void()>& acao,
                       std::vector<std::function<void(Driver&)>> roteiros = {},
                       std::chrono::milliseconds prazo = kPrazoJanela);

// A stand-in child screen: records what it was opened with (texto_retorno, codigo_retorno,
// the caption and screen in use) and answers a code, as a lookup would.
struct TelaSubstituta {
    explicit TelaSubstituta(const QString& nome, int resposta = 0, QString respostaTexto = {});
    ~TelaSubstituta();
    QString nome;
    int aberturas = 0;
    QString texto_recebido;
    int codigo_recebido = 0;
    int registro_recebido = 0;  // codigo_registro_atual when it opened
    QString titulo_durante;
    QString origem_recebida;  // origem_dados when it opened
};

// A condition of a filter dialog's grid (check box `caixa`, its code field `codigo`): the field
// hidden until the box is checked, then focused; letters typed into it refused; "Limpar"
// unchecks the box, empties and hides the field.
void confereCondicaoFiltro(Driver& filtro, const QString& caixa, const QString& codigo);

// For its scope, the errors no window handles go to the program's handler, as the main menu
// sets it.
struct TratadorDoPrograma {
    TratadorDoPrograma();
    ~TratadorDoPrograma();
};

// The messages shown since the last call, as "kind: text".
QStringList mensagens();

// The texts a grid shows in one column, top down.
QStringList textosColuna(const QTableView* grade, int coluna);

}  // namespace zx::test
