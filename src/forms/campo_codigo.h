#pragma once
// A host window's field holding a catalogue's code: F4 or its button opens the catalogue's
// lookup (only while the host row is being changed and may be saved), F3 its registration;
// a typed or chosen code fills the code and the name, an unknown one clears both.

#include <QObject>
#include <QString>

#include <functional>
#include <string>

class QLineEdit;
class QToolButton;

namespace zx::db {
class ClientDataSet;
class Value;
}
namespace zx::ui {
class Janela;
}

namespace zx::forms {

// A code typed into `caixa` that its catalogue does not hold, once its field was emptied: says
// so, naming the box by its label ("<label> não Informado ou Inexistente. Verifique..."), and
// gives the focus back to the box.
void avisa_codigo_inexistente(QLineEdit* caixa);

struct Catalogo {
    QString tela_cadastro;
    QString tela_consulta;
    const char* tabela = "";
    const char* campo_nome = "DESCRICAO";
    bool por_empresa = false;
    int nada_escolhido = 0;
    // Text codes: a typed or returned code of 1 to this many characters (0: integer codes).
    int largura_texto = 0;
    // The lookup opens searching by description ("Pesquisar pela Descrição" ticked).
    bool pesquisa_descricao = false;

    // A host with its own reading of a code (a query filling several fields, a test on the
    // row, side effects): called on both paths instead of the catalogue's table read, with
    // `digitado` true for a typed code. An unchosen lookup never reaches it.
    std::function<void(const db::Value& codigo, bool digitado)> aplica{};
    // The lookup's search text (default: the name the host shows).
    std::function<QString()> semente{};
    // Around the lookup (filter words, role flags) and the registration window (hand-over).
    std::function<void()> antes_consulta{}, depois_consulta{}, antes_cadastro{}, depois_cadastro{};
    // A registration that is not a screen of its own (F3 runs it in place of `tela_cadastro`).
    std::function<void()> cadastro_proprio{};
    // The typed code goes through the field's text handler (the bound edit, or code setting the
    // field's text) instead of the edit's exit. An integer code that is no number is refused
    // with a message and the field keeps its value.
    bool pelo_campo = false;
    // F4 and F3 in the field (false: only its button opens the lookup).
    bool teclas = true;
    // The host reads typed codes itself: only the lookup and the registration are served.
    bool sem_digitacao = false;
    // The lookup offers "Novo", which opens the registration on a new record.
    bool novo = false;
    // A further SQL test a row must pass for its code to be taken (e.g. not inactive).
    const char* condicao = "";
    // A blank integer code typed is no code (null) rather than 0.
    bool branco_nulo = false;
};

class CampoCodigo : public QObject {
    Q_OBJECT

public:
    // `editavel` answers whether the host row is being changed and may be saved.
    CampoCodigo(ui::Janela* host, QLineEdit* codigo, QToolButton* botao, db::ClientDataSet& ds,
                std::string campo_codigo, std::string campo_nome, Catalogo catalogo,
                std::function<bool()> editavel);

    void consulta();  // F4 or the button
    void cadastro();  // F3
    // Reads the code from the catalogue into the host row (clears code and name when unknown).
    void preenche(int codigo);
    void preencheTexto(const QString& codigo);
    // The field's text handler of a `pelo_campo` catalogue.
    void digitado(const QString& texto);
    // The name shown in a read-only box of the host instead of a field of its row (`campo_nome`
    // empty); `mostraNome` fills it from the code the row holds (after the host reads a row).
    void defineCaixaNome(QLineEdit* caixa, std::function<QString(const QString&)> formata = {});
    void mostraNome();
    // A code the user typed (not a blank box, not a lookup's choice) is being applied.
    bool digitando() const;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    // Looks the code up: found, its name; the code and name go into the host row or are cleared.
    void grava(const db::Value& codigo);
    void aplica(const db::Value& codigo, bool digitado);
    // A text code as the catalogue holds it (null: none).
    db::Value codigoTexto(const QString& texto) const;
    // A code the user typed (`texto`) rather than chose.
    void aplicaDigitado(const db::Value& codigo, bool digitado, const QString& texto);
    void ligaCampo();
    bool le(const db::Value& codigo, QString& nome) const;

    ui::Janela* host_;
    QLineEdit* caixa_nome_ = nullptr;
    std::function<QString(const QString&)> formata_;
    QLineEdit* codigo_;
    db::ClientDataSet& ds_;
    std::string campo_codigo_, campo_nome_;
    Catalogo cat_;
    std::function<bool()> editavel_;
    bool digitando_ = false;
};

}  // namespace zx::forms
