#pragma once
// The settings window as data: its page tree, every company switch it edits (page, dataset,
// column, control, caption, stored values, mask, object name) and the code fields with a
// lookup. The tables are the .tsv files beside this header, compiled in.

#include <QString>
#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

namespace zx::admin::configuracoes {

// The three datasets over the one company row.
enum class Conjunto { Geral, Servicos, Compras };

struct Pagina {
    QString objeto, rotulo;
    QString abas;        // the tab control it sits on ("pc" at the top)
    QString abas_filho;  // the tab control it holds, if any
};

struct Entrada {
    QString pagina, grupo, rotulo_grupo;
    Conjunto conjunto = Conjunto::Geral;
    std::string coluna;
    QString tipo;  // text, integer, number, blob
    int tamanho = 0;
    QString controle;  // check, edit, lista, radio, codigo, imagem, rtf
    QString rotulo;
    QStringList itens, valores;
    bool obrigatorio = false;
    QString formato, mascara;
    // minusculas, senha, depois:<closing words>, apos:<number of the check box it completes>,
    // linha (on the line the edit before opened), or empty
    QString caixa;
    std::string descricao;  // code fields: the joined description column
    QString rotulo_descricao, tabela, objeto;
};

struct Consulta {
    enum class Regra { Qualquer, Receita, Despesa, Analitica, Vendedor, Transportadora };
    enum class Digitado { Nao, Sim, AoSair };
    std::string codigo, descricao;
    Conjunto conjunto = Conjunto::Geral;
    QString tela_consulta, tela_cadastro;  // screen names ("frmcons_...")
    QString pesquisa;                       // how the lookup is opened (search text, person kinds)
    std::string tabela;
    bool por_empresa = false;
    bool desde_zero = false;  // codes start at 0
    bool texto_lido = false;  // the code is read as text (CT-e value types)
    Regra regra = Regra::Qualquer;
    Digitado digitado = Digitado::Sim;
    int largura_texto = 0;  // text keys: their width; 0 for integer keys
    std::string campo_nome = "DESCRICAO";
};

const std::vector<Pagina>& paginas();
const std::vector<Entrada>& entradas();
const std::vector<Consulta>& consultas();
const Consulta* consulta(std::string_view codigo);
const Entrada* entrada(std::string_view coluna);

namespace tabelas {
std::string_view paginas();
std::string_view consultas();
std::string_view geral_compras();
std::string_view vendas_geral();
std::string_view nota_fiscal();
std::string_view cupom_tef_pedido_os_balanca();
std::string_view cte_mdfe_promocao();
std::string_view financeiro();
std::string_view servicos();
std::string_view paf_sped_email();
}  // namespace tabelas

}  // namespace zx::admin::configuracoes
