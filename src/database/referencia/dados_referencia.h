#pragma once
// The reference rows a database carries from the start: countries with their central-bank codes,
// the states and municipalities with their IBGE codes, the fiscal document models, the tax
// situation codes, the tax regimes and the usual units of measure. They come from the public
// tables, in the .tsv files of this folder, compiled into the program.

#include <QString>
#include <QStringList>

#include <map>
#include <string_view>
#include <vector>

namespace zx {
namespace db {
class Connection;
}

namespace referencia {

// The text of the data file `nome` ("municipios"), as compiled in; empty for an unknown name.
std::string_view texto_arquivo_referencia(std::string_view nome);

// The fields of each line of a data file that is neither blank nor a comment ('#').
std::vector<QStringList> linhas_arquivo_referencia(std::string_view nome);

// Rows written, by table.
using CargaReferencia = std::map<QString, int>;

// Writes, in one transaction, every reference row whose key the database lacks; a row that is
// there stays as it is, whatever the user made of it. The units of measure go to every company.
CargaReferencia carrega_dados_referencia(db::Connection& c);

}  // namespace referencia
}  // namespace zx
