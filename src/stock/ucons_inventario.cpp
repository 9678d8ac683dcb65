/*
 * Registers a lookup of a company's inventories, searched by initial date. Opening the screen
 * builds a fresh declaration and passes it to a window derived from the common lookup form. The
 * window adds one step of its own: ajustaPesquisa checks the typed date and aborts the search when
 * it is not valid.
 */
#include "stock/ucons_inventario.h"

#include "app/registro_telas.h"
#include "common/mensagens.h"
#include "forms/consulta.h"
#include "platform/ui/abort.h"

#include <QDate>

namespace zx {
namespace {

forms::DeclaracaoConsulta declaracao_consulta_inventario() {
    forms::DeclaracaoConsulta c;
    c.tela = QStringLiteral("frmcons_inventario");
    c.titulo = QStringLiteral("Consulta do Inventário Físico e Financeiro");
    c.tabela = "MOV_INVENTARIO";
    c.por_empresa = true;
    c.expressao_empresa = "I.EMPRESA";
    c.tem_inativo = false;
    c.tecla_f12 = false;
    c.expressao_inativo = "";
    // The select renames this column to CADASTRO, the name the grid and the date search use; the
    // expression keeps the real column for the SQL.
    c.expressao_codigo = "I.NUMERO";
    c.titulo_codigo = QStringLiteral("Número");
    c.campo_descricao = "NOME_FUNCIONARIO";
    c.titulo_descricao = QStringLiteral("Nome do Funcionario");
    c.descricao_inicial = false;
    // A date starts with a digit: typing keeps the search F2 chose.
    c.digito_troca_campo = false;
    // The employee is matched by company and code together. The outer join keeps an inventory
    // whose employee is not found, with the name null.
    c.selecao =
        "SELECT I.NUMERO AS CADASTRO, I.DATA_INICIAL, I.DATA_FINAL, P.NOME AS NOME_FUNCIONARIO, I.NUMERO_LIVRO, "
        "I.TOTAL FROM MOV_INVENTARIO I "
        "LEFT OUTER JOIN CAD_PESSOA P ON (P.FUN_EMPRESA = I.EMPRESA AND P.CADASTRO = I.FUNCIONARIO)";
    c.colunas = {{"CADASTRO", QStringLiteral("Número"), 60},
                 {"DATA_INICIAL", QStringLiteral("Data Inicial"), 80},
                 {"DATA_FINAL", QStringLiteral("Data Final"), 80},
                 {"NOME_FUNCIONARIO", QStringLiteral("Nome do Funcionario"), 260},
                 {"NUMERO_LIVRO", QStringLiteral("N° Livro"), 60},
                 {"TOTAL", QStringLiteral("Total"), 90, true, QStringLiteral(",0.00")}};
    forms::ModoPesquisa data{"cbdata_inicial", QStringLiteral("Pesquisar pela Data Inicial ( F2 )"), Qt::Key_F2,
                             "I.DATA_INICIAL", "DATA_INICIAL", "I.NUMERO", "CADASTRO"};
    data.tipo_prompt = QStringLiteral("ftDate");
    // Ten characters hold a date as dd/MM/yyyy, the format ajustaPesquisa accepts.
    data.tamanho_prompt = 10;
    c.modos = {data};
    return c;
}

class Tfrmcons_inventario : public forms::JanelaConsulta {
public:
    explicit Tfrmcons_inventario(QWidget* pai) : forms::JanelaConsulta(declaracao_consulta_inventario(), pai) {}

protected:
    // Mode 0 is the date search, the single entry of c.modos. Empty text and impossible days such
    // as 31/02 both fail isValid; Abort then leaves before any text is returned for the query.
    // Only the check trims the text.
    QString ajustaPesquisa(int modo, const QString& texto) override {
        if (modo == 0 && !QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy")).isValid()) {
            mostra_mensagem(QStringLiteral("Data Inicial do Inventário não Informado ou Inválido. Verifique..."));
            throw Abort();
        }
        return texto;
    }
};

}  // namespace

void registra_consulta_inventario() {
    registerScreen(QStringLiteral("frmcons_inventario"), QStringLiteral("Consulta do Inventário Físico e Financeiro"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> { return std::make_unique<Tfrmcons_inventario>(pai); });
}

}  // namespace zx
