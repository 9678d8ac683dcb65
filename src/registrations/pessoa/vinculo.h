#pragma once
// A registration's code box that points to a row of another registration: the lookup (its
// button or F4), the other registration's window (F3), and a typed or chosen code that brings
// the row's names into the host row, or clears them when no row has it. One declaration per
// link; the host's read query joins the names by the same declaration.

#include "forms/campo_teclas.h"

#include <QObject>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QLineEdit;
class QToolButton;

namespace zx::db {
class ClientDataSet;
class Value;
}  // namespace zx::db
namespace zx::ui {
class Janela;
}

namespace zx::vinculos {

struct Descricao {
    const char* campo;   // the host's field
    const char* coluna;  // the column of the linked table
    int corte = 0;       // shown as its first so many characters, each CR LF one blank (0: whole)
};

struct Vinculo {
    const char* campo = "";                   // the host's code column
    std::vector<Descricao> descricoes;
    const char* tabela = "";
    QString tela_consulta;
    QString tela_cadastro;                    // empty: F3 opens nothing
    const char* filtro = "";                  // further condition on the row read
    bool por_empresa = false;                 // the row of the company in use
    bool servidor = false;                    // the lookup reads the server's copy
    int nada_escolhido = 0;                   // -1: no row stores 0 instead of clearing
    bool sem_verificacao = false;             // a typed code is stored as typed
    bool guarda_inexistente = false;          // a typed code with no row is kept, names emptied
    std::function<void()> prepara;            // before the lookup opens (its filters)
    std::function<bool(int codigo)> aceita;   // a row read may still be refused (false: cleared)
    // Text codes of 1 to this many characters (-1: any length; 0: integer codes).
    int largura_texto = 0;
    bool maiusculas = false;                  // a typed text code is read in upper case
    // Only a row chosen in the lookup changes the field; its leftover search text never does.
    bool so_escolha = false;
    // Reads a typed or chosen code itself, in place of the plain read of the table.
    std::function<void(const db::Value& codigo)> le;
    std::function<void()> aposGravar;         // after a code was read into the host row
};

// The joins and columns that bring the names of `v` into a read of `alias_host` ("P"):
// appended to `colunas` (", V1.NOME AS ...") and `juncoes` (" LEFT OUTER JOIN ...").
void junta(const Vinculo& v, const std::string& alias, const std::string& alias_host, int empresa,
           std::string& colunas, std::string& juncoes);

class CampoVinculo : public QObject, public forms::CampoComTeclas {
    Q_OBJECT

public:
    // `editavel` says whether the host row may take a value now; `aposLer` runs after each read.
    CampoVinculo(ui::Janela* host, QLineEdit* codigo, QToolButton* botao, db::ClientDataSet& ds, Vinculo v,
                 std::function<bool()> editavel, std::function<void()> aposLer = {});

    void consulta() override;
    void cadastro() override;
    // Reads the code's row into the host row (a null or unknown code clears the link).
    void preenche(const db::Value& codigo);
    // Writes the code and its names into the host row (editing it first).
    void grava(const db::Value& codigo, const std::vector<db::Value>& nomes);
    const Vinculo& vinculo() const { return v_; }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void digitado(const QString& texto);
    // The lookup: whether the user chose a row in it.
    bool abreConsulta();

    ui::Janela* host_;
    QLineEdit* codigo_;
    db::ClientDataSet& ds_;
    Vinculo v_;
    std::function<bool()> editavel_;
    std::function<void()> aposLer_;
};

}  // namespace zx::vinculos
