#pragma once
// What the open-titles lists of customers and suppliers share: the company and the person of
// their heading, and the text-mode pages filled from a template of the docs folder.

#include <QString>

#include <QStringList>

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

class QWidget;

namespace zx {
namespace report {
class Band;
class Report;
struct Font;
enum class Align;
}  // namespace report
}  // namespace zx

namespace zx::receber {

struct EmpresaTitulos {
    QString nome, endereco, numero, bairro, cep, cidade, estado, cnpj_cpf, ie, fone, fax, email;
};

struct PessoaTitulos {
    int codigo = 0;
    QString nome, endereco, numero_endereco, bairro, cep, cidade, estado, cnpj_cpf, ie_rg, fone, fax, email;
};

// The company in use; the e-mail is the logged user's, or the company's when the user has none.
EmpresaTitulos le_empresa_titulos();
// The person `codigo` with its city's name and state.
PessoaTitulos le_pessoa_titulos(int codigo);

// "CEP - city - state", or "city - state" without a CEP.
QString cep_cidade_estado(const QString& cep, const QString& cidade, const QString& estado);
QString fone_fax(const QString& fone, const QString& fax);

// The lists' font at `tamanho` points.
report::Font fonte_lista(double tamanho, bool negrito = false);

// One column of the graphic list: its caption, width and alignment.
struct ColunaListaTitulos {
    const char* titulo;
    double largura;
    report::Align alinhamento;
};

// The column captions and the detail row of the graphic list over the fields `campos` (one
// column each), and the summary "Total ==>" with the amounts of `totais` (column, amount) under
// their columns; the summary band, for lines of the caller's own.
report::Band& colunas_lista_titulos(report::Report& rel, const QStringList& campos, const ColunaListaTitulos* colunas,
                                    const std::vector<std::pair<int, double>>& totais, double altura_resumo);

// Gives the template's next value.
using ValorModeloDos = std::function<void(const QString&)>;

// The 17 heading values of an open-titles template: the company (name, address, city, CNPJ,
// state registration, phones, e-mail) and the person (code and name, phone, fax, address,
// district, CEP and city, state, CNPJ/CPF, IE/RG, e-mail).
void valores_cabecalho_titulos_dos(const ValorModeloDos& valor, const EmpresaTitulos& e, const PessoaTitulos& p);

// The rows `total` of a list printed `por_pagina` a page through the template `modelo` into
// `saida`; `preenche` gives each page's values (heading, rows inicio..fim-1, totals; `ultima`
// on the last page). A template that cannot be read is told and aborts the print.
void imprime_paginas_titulos_dos(
    const QString& modelo, const QString& saida, std::size_t total, std::size_t por_pagina,
    const std::function<void(const ValorModeloDos& valor, std::size_t inicio, std::size_t fim, bool ultima)>& preenche);

// Prints a text-mode list through `imprime` to this workstation's text-mode port under the
// progress window; an output named ".TXT" then opens in the text viewer. Without a port the
// user is told and nothing is printed.
void imprime_lista_titulos_dos(QWidget* pai, const std::function<void(const QString& saida)>& imprime);

}  // namespace zx::receber
