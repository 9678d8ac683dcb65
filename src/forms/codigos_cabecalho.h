#pragma once
// A document header's references by code (customer, supplier, natures, carrier, accounts ...):
// one table of members, each with its query, the fields it fills, the lookup's seed and flags,
// its test and its registration window, served by the code-field family's entry points
// (button or F4, F3, a code typed into the field). A window's header derives from it for the
// members with side effects and the hooks around them.

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

class QLineEdit;

namespace zx::db {
class ClientDataSet;
class Value;
}  // namespace zx::db
namespace zx::ui {
class Janela;
}

namespace zx::forms {

class CampoCodigo;
class CodigosCabecalho;

// One row of a query by column name (empty: no row).
using LinhaCodigo = std::map<QString, db::Value>;
LinhaCodigo le_linha_codigo(const char* sql, const std::vector<std::pair<const char*, db::Value>>& params);
QString coluna_linha(const LinhaCodigo& l, const char* nome);

// The roles the person lookup lists.
enum PapelPessoa { Clientes = 1, Fornecedores = 2, Vendedores = 4, Funcionarios = 8, Transportadoras = 16, Convenios = 32 };
void define_filtro_pessoa(int papeis);

// What a found row's test says: nothing (taken), or the message of the refusal (empty: silent).
using TesteCodigo = std::function<std::optional<QString>(const LinhaCodigo&, bool digitado, db::ClientDataSet& registro)>;

// A person's role test: refused with the name and `mensagem` when typed without either role.
std::optional<QString> teste_papel(const LinhaCodigo& l, bool digitado, const char* papel, const char* outro, const char* mensagem);

struct MembroCodigo {
    static MembroCodigo de(const char* nome, const char* campo, const char* sql, const char* parametro = "CADASTRO") {
        MembroCodigo m;
        m.nome = nome;
        m.campo = campo;
        m.sql = sql;
        m.parametro = parametro;
        return m;
    }

    const char* nome = "";   // edt<nome>, sb<nome>
    const char* campo = "";  // the code field of the header row
    const char* sql = "";    // by :CADASTRO (or the parameter), and :EMPRESA when the table is per company
    const char* parametro = "CADASTRO";
    int largura_texto = 0;     // text codes of up to this width (0: integer codes)
    bool zero_valido = false;  // 0 is a code: -1 is "nothing chosen", an empty name "not found"
    bool branco_limpa = false; // a blank integer code clears without a query (instead of code 0)
    const char* semente = "";  // the field or box whose text seeds the lookup
    const char* consulta = "";
    const char* cadastro = "";
    std::vector<std::pair<const char*, const char*>> preenche;  // field or box <- query column
    int papeis = 0;  // person lookup roles
    const char* filtro = nullptr;
    TesteCodigo teste;
    bool trava = false;  // reading it takes the record's lock again
    bool novo = false;   // its lookup offers "Novo" (the registration on a new record)
    // Members with side effects read and write themselves.
    std::function<void(CodigosCabecalho&, const db::Value&, bool digitado)> proprio;
    // After an accepted code and its fields were written.
    std::function<void(CodigosCabecalho&, const LinhaCodigo&, bool digitado)> aceito;
};

class CodigosCabecalho : public QObject {
public:
    // `editavel` answers whether the record is being typed or changed and may be saved;
    // `tela` is the window's screen whose privileges come back after a registration.
    CodigosCabecalho(ui::Janela* janela, db::ClientDataSet& registro, std::function<bool()> editavel, QString tela);

    // Installs every member whose code edit (`edt<member>`) the window has. The table outlives us.
    void instala(const std::vector<MembroCodigo>& membros);
    CampoCodigo* campo(const QString& membro) const;
    const MembroCodigo* membro(const QString& nome) const;

    // A member's code taken as a lookup would give it (defaults of a new record); a default the
    // registration refuses is left out without a word.
    void aplicaPadrao(const QString& membro, const db::Value& codigo);
    // The boxes of names the row does not keep, read again from the codes it holds.
    void mostraDescricoes();

    void aplica(const MembroCodigo& m, const db::Value& codigo, bool digitado);
    void escreve(const char* destino, const db::Value& valor);
    void limpa(const MembroCodigo& m);
    // A name the row does not keep, shown in the window's box `edt<destino>`.
    QLineEdit* caixa(const char* destino) const;
    void edita();
    bool silencioso() const { return silencioso_; }
    // After a lookup or registration window: the window's own caption and rights again.
    void restaura();

    ui::Janela* janela() const { return janela_; }
    db::ClientDataSet& registro() const { return registro_; }
    const std::function<bool()>& editavel() const { return editavel_; }

protected:
    virtual void trava() {}
    virtual void antesCadastro(const MembroCodigo&) {}
    virtual void depoisCadastro(const MembroCodigo&) {}
    // What a cleared field gets, and a found value before it is written.
    virtual db::Value valorLimpo(const char* destino) const;
    virtual db::Value ajusta(const char* destino, const db::Value& valor) const;

    ui::Janela* janela_;
    db::ClientDataSet& registro_;
    std::function<bool()> editavel_;

private:
    void instala(const MembroCodigo& m);
    // The member's row for a code (empty: none), and whether it is a row of the catalogue.
    LinhaCodigo le(const MembroCodigo& m, const db::Value& codigo) const;
    static bool existe(const MembroCodigo& m, const LinhaCodigo& l);
    // For a member that reads the code itself.
    bool existeProprio(const MembroCodigo& m, const db::Value& codigo) const;
    QLineEdit* caixaCodigo(const MembroCodigo& m) const;

    QString tela_;
    std::vector<const MembroCodigo*> membros_;
    std::map<QString, CampoCodigo*> campos_;
    bool silencioso_ = false;
};

}  // namespace zx::forms
