#pragma once
// What the catalogue window tests share: the catalogue screens registered once, a window
// opened by screen name, and rows written straight into a member's table.

#include "support/janela_teste.h"

#include <QString>

#include <memory>
#include <vector>

class QDialog;

namespace zx::catalogos {
struct Membro;
}

namespace zx::test {

// The members the family tables run over: the catalogues' own and those other subsystems keep
// (the stock movement reasons, the purchasing file layouts).
const std::vector<catalogos::Membro>& membrosTabela();

class CadastroTest : public JanelaTest {
protected:
    void SetUp() override;
    std::unique_ptr<QDialog> abre(const QString& tela);
    // A row of the member's table (company 1 for per-company ones); `codigo` is the key as text.
    void insere(const catalogos::Membro& m, const QString& codigo, const QString& descricao,
                bool inativo = false, int empresa = 1);
};

// Loads the row of `codigo` and answers "Sim" to "Excluir": the database refuses it through a
// foreign key, shown after the question.
void excluiRecusadoPorChave(Driver& d, const QString& codigo);

// The rows a lookup's grid shows, as "code|description", and the current row's code.
QStringList linhasGrade(QWidget* janela);
QString codigoAtual(QWidget* janela);
// Picks an item of a drop-down list as the user does (the list's field takes it).
void escolhe(Driver& d, const QString& lista, int indice);

}  // namespace zx::test
