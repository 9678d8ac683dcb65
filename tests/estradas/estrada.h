#pragma once
// A company's first days through the program as a user meets it: a data folder made by the
// built program as scripts/run makes it, the program's own start-up and login window, the main
// window, and every window opened from its menu entry and worked through the window driver.
// The database is only read, to check what the windows wrote.

#include "support/janela_teste.h"
#include "support/relatorio_teste.h"

#include <QString>
#include <QStringList>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace zx::test::estradas {

using Roteiro = std::function<void(Driver&)>;

class EstradaTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The menu entry `entrada` chosen (its action triggered, as a click on it does); each window
    // it opens, in turn, worked by the next script. Answers the windows that opened.
    QStringList menu(const char* entrada, std::vector<Roteiro> roteiros);
    // A registration reached from its menu entry: the lookup opens, "Novo" gives the new row and
    // `preenche` types it; "Gravar" stores it. Fails naming the entry when a message came (false).
    bool cadastra(const char* entrada, const Roteiro& preenche, const QString& oque);

    // The first registrations of a new company, each typed in its window from the menu and
    // checked stored (false, the failure told, when it was not): bank 237, a payment form settling in money ("Financeiro"), a cost centre,
    // a collection instruction (each numbered by the system, from 1) and an analytic account of
    // the chart ("Receita" or "Despesa", code typed as 11 digits).
    bool cadastraBanco237();
    bool cadastraForma(const QString& descricao);
    bool cadastraCentroCusto(const QString& descricao);
    bool cadastraInstrucao(const QString& descricao);
    bool cadastraPlano(const QString& digitos, const QString& descricao, const QString& lancamento);
    // The payment conditions of the till's keys 1 to 4 ("A VISTA", "CHEQUE", "CREDIARIO",
    // "CARTAO"), each saved with the technical-intervention password its code asks for (a new
    // installation's is the default the README names).
    void cadastraCondicoesCaixa();
    // A person typed in the registration from the menu; its code.
    QString cadastraPessoa(const QString& nome, const Roteiro& preenche);
    // A customer in São Paulo with a CPF, who also sells (the invoice asks for a seller); its code.
    QString cadastraCliente(const QString& nome);
    // The workshop's attendant CARLOS ATENDENTE, an employee of company 1 (who also sells the
    // order's invoice with `vendedor`); its code.
    QString cadastraAtendente(bool vendedor);
    // A cash account ("Caixa") `descricao`; its code.
    QString cadastraContaCaixa(const QString& descricao);
    // A vehicle brand, its model and the customers' vehicle `descricao` with plate `placa`
    // (typed without the dash), under cost centre 1; the vehicle's code.
    QString cadastraVeiculoOficina(const QString& marca, const QString& modelo, const QString& descricao,
                                   const QString& placa, const QString& ano, const QString& cor);
    // The settings window, opened from its menu entry after the administrator's password again,
    // worked by `ajusta` and saved with F10. Answers the windows that opened.
    QStringList configura(const Roteiro& ajusta);

    // The rows of a query on the main database, read apart from the program (columns '|').
    QStringList linhas(const QString& sql);
    QString valor(const QString& sql);
    // The query's one value is `esperado`; false, the failure told, when not.
    bool confere(const QString& sql, const QString& esperado);
    // The messages shown since the last call ("kind: text").
    QStringList vistas();
    // The questions the next actions meet, answered in order (none left: "Não").
    void responde(std::initializer_list<bool> respostas);

    // The report window's `botao` sent to the screen's preview, saved as a PDF and read back
    // with pdftotext; empty when no preview opened.
    QString imprimeNaTela(Driver& d, const QString& botao);

    // Every account whose balance differs from the sum of its lines (credit less debit), or a
    // line whose balance is not the running sum in date and number order; empty when none.
    QStringList saldosForaDosLancamentos();

    // The program's start-up, its login window and main window, as a user starts it; the first
    // time the new company's window asks its city.
    void inicia(bool primeira);
    // The program closed, as its "Sair" leaves it.
    void encerra();
    // The built program run with `argumentos` (no display, nothing on its input), as
    // scripts/run runs it before the start; its exit code, and what it wrote in `saida`.
    int programa(const QStringList& argumentos, QString& saida);
    // A script of the checkout's scripts/ run likewise, in this process's environment.
    int script(const QString& nome, const QStringList& argumentos, QString& saida);

    QString pasta() const { return pasta_.path(); }

    // The first-day guide's steps this road took, in the order it first took them: "empresa"
    // (the company's window of the first login), "configuracao COLUNA" for each setting a save of
    // the settings window changed, "cadastro ENTRADA" for each registration opened from its menu
    // entry. TearDown holds them against the README's guide (docs/primeiro_dia.tsv).
    const QStringList& passosGuia() const { return passos_guia_; }
public:
    // The guide's steps in its order, as the README points to them: each step and the step it
    // must follow (a setting naming a registration follows that registration), empty for none.
    static std::vector<std::pair<QString, QString>> guiaPrimeiroDia();
    // The steps of `passos` the guide does not name, and those taken before the step the guide
    // makes them follow; empty when the road keeps to the guide.
    static QStringList foraDoGuia(const QStringList& passos, const std::vector<std::pair<QString, QString>>& guia);

protected:
    QString hoje() const;  // dd/MM/yyyy
    QString senha_;

private:
    int executa(const QString& executavel, const QStringList& argumentos, QString& saida);
    void anotaPasso(const QString& passo);
    QStringList colunasEmpresa();

    QTemporaryDir pasta_;
    QStringList passos_guia_;
};

// The window's "Gravar" pressed with F10, as the user saves; each window the save opens worked
// by the next script, in turn. Answers the windows that opened.
QStringList grava(Driver& d, std::vector<Roteiro> roteiros = {});
// `tecla` pressed on the focused control, likewise.
QStringList teclaCom(Driver& d, int tecla, std::vector<Roteiro> roteiros);
// `botao` clicked, likewise.
QStringList clicaCom(Driver& d, const QString& botao, std::vector<Roteiro> roteiros);

// The texts a grid shows, one row each, its cells joined by '|'.
QStringList linhasGrade(Driver& d, const QString& grade);

// The amounts ("1.234,56") that end each printed line holding `marca`, one list per line.
std::vector<QStringList> valoresImpressos(const QString& texto, const QRegularExpression& marca);
// "1.234,56" in cents.
qint64 centavos(const QString& valor);

// A new row typed into the grid `grade` cell by cell (field name, text), left with the keys a
// user presses; false when a cell could not be reached.
bool digitaLinha(Driver& d, const QString& grade, const std::vector<std::pair<const char*, QString>>& celulas);

// The page `pagina` of its tab bar shown, as the user clicks its tab.
void abreAba(Driver& d, const QString& pagina);

}  // namespace zx::test::estradas
