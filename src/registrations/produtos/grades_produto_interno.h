#pragma once
// What the product detail grids share inside the registration library: each grid's dataset,
// view and rules, the switches of the company they follow, and the small reads they make.

#include "registrations/produtos/grades_produto.h"

#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/db/value.h"
#include "platform/ui/modelo_grade.h"
#include "registrations/listas_cadastro.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;

namespace zx::ui {
class GradeItens;
}

namespace zx::produtos {

struct GradesProduto::Grade {
    const char* tabela = "";
    const char* ligacao = "PRODUTO";  // the column holding the product's code
    const char* seq = "SEQ";          // numbering column (null: none)
    const char* nome = "";            // the grid's object name
    Pagina pagina = Pagina::CodigoBarra;
    std::string sql;
    std::vector<ui::ColunaGrade> colunas;
    std::unique_ptr<db::Provider> provider;
    db::ClientDataSet cds;
    QTableView* view = nullptr;
    ui::ModeloGrade* modelo = nullptr;
    ui::GradeItens* grade = nullptr;

    // The grid's own rules, each optional.
    std::function<void()> ganchos;                        // typing rules of the fields (after each open)
    std::function<bool(db::ClientDataSet&)> vazia;        // a posted row carrying nothing: dropped
    std::function<bool()> saiComEnter;                    // Enter leaves the grid
    std::function<void()> destinoEnter;                   // ... for this control
    bool enterSegue = false;                              // after leaving, Enter still acts as Tab
    std::function<void()> f3, f4, f9;
    std::function<QString(db::ClientDataSet&)> pergunta;  // Delete's question
    std::function<void(db::ClientDataSet&)> novaLinha;    // defaults beyond the common ones
    std::function<void(db::ClientDataSet&)> depois;       // after a post or a deletion
    std::function<void(db::Value&, db::DeltaRecord&)> aplicando;  // a row being written
    int colunaF4 = -1;                                    // F4 (and F3) only in this column (-1: F4 in any)
    std::function<int(int)> salto;                        // column skipping (GradeItens::saltoColuna)
    std::set<int> decimais;                               // columns where "." is ","
    std::function<ui::ModeloGrade*(db::ClientDataSet&)> criaModelo;  // a model of its own
    std::function<bool(int)> tecla_extra;                 // another key of the grid (true: taken)
    std::vector<std::pair<std::string, std::string>> agregados;  // name, expression (added once open)
    bool novaLinhaAoEntrar = true;
    std::function<void()> entrando;                       // after the common entry
    std::function<void()> duploClique;
    std::function<bool()> intocada;                       // a new row never typed into (unset: `vazia`)
    std::vector<QWidget*> abaixo;                         // shown under the grid on its page
};

struct GradesProduto::Estado {
    QWidget* janela = nullptr;
    Regras regras;
    std::vector<std::unique_ptr<Grade>> grades;  // in the order they are written
    std::map<Pagina, QWidget*> paginas;
    std::map<std::string, QString> interruptores;  // company switches read at construction

    QLineEdit* estoque_grade = nullptr;
    QLineEdit* total_composicao = nullptr;
    int grupo_variacao = 0;
    long long proprio_variacao = 0;  // the code the product showed when it was made its own member

    // Photos: pictures chosen (by SEQ) to be written at a committed save, files to delete then.
    QLabel* foto = nullptr;
    QString seq_foto;  // the two-digit SEQ of the photo shown
    bool excluiu_foto = false;
    std::map<int, QString> fotos_novas;
    std::set<QString> fotos_excluidas;
    QString pasta_excluida;  // the product's photo folder, gone once its deletion commits

    QWidget* pagina(Pagina p);            // made on first use
    QString sw(const char* campo) const;  // a company switch ("" when unknown)
    bool ligado(const char* campo) const { return sw(campo) == QLatin1String("2"); }
    Grade& grade(const char* tabela);
    bool visivel(Pagina p) const;
};

// Each grid's own rules, set on its entry.
void monta_codigo_barra(GradesProduto::Estado& e, GradesProduto::Grade& g);
void monta_grade_fornecedor(GradesProduto::Estado& e, GradesProduto::Grade& g);
void monta_composicao(GradesProduto::Estado& e, GradesProduto::Grade& g);
void monta_foto(GradesProduto::Estado& e, GradesProduto::Grade& g);
void monta_variacao(GradesProduto::Estado& e, GradesProduto::Grade& g);
void monta_especificacao(GradesProduto::Estado& e, GradesProduto::Grade& g);
void monta_dimensao(GradesProduto::Estado& e, GradesProduto::Grade& g);
void monta_preco_quantidade(GradesProduto::Estado& e, GradesProduto::Grade& g);

// Shared by the grids (and, through registrations/listas_cadastro.h, with the person's lists).
using cadastros::descarta_linha;
using cadastros::le_primeira;
using cadastros::recusa_linha;
using cadastros::repete_na_lista;
// The first row of a query with one parameter :P, or nothing.
std::vector<db::Value> le_primeira(const std::string& sql, const db::Value& p, int colunas);
// The text read as a whole number with "0" in front (0 when it is not one).
long long inteiro_digitado(const QString& s);
// Whether the last row of the grid is current.
bool na_ultima_linha(GradesProduto::Grade& g);
int coluna_atual(GradesProduto::Grade& g);
// Edit the current row when browsing.
void edita(db::ClientDataSet& ds);

// The next row (a new one past the last), first column.
void proxima_linha(GradesProduto::Grade& g);
// A person read by code into FORNECEDOR and NOME_FORNECEDOR (both cleared when none has it).
bool preenche_fornecedor(db::ClientDataSet& ds, const db::Value& codigo);
// F4 in a supplier column: the person lookup in its supplier mode, then the chosen person.
void consulta_fornecedor(GradesProduto::Estado& e, db::ClientDataSet& ds);
// F3 in a supplier column: the person registration in its plain mode.
void cadastro_pessoa(GradesProduto::Estado& e);

}  // namespace zx::produtos
