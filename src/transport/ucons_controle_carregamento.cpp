/*
 * Sets up the loading control lookup by handing receber::ConsultaRecentes a declaration, a column
 * list, a FROM text and the position of its date mode. A caller's restriction comes in through the
 * globals filtro_relatorio and fornecedor_selecionado, which origem_controle() reads while the
 * window is being constructed: they must be set before the window is created. The aliases C, T and
 * CI tie the columns, the joins and the mode expressions together.
 */
#include "transport/ucons_controle_carregamento.h"

#include "common/uglobal.h"
#include "finance/receivables/consulta_recentes.h"
#include "forms/consulta.h"

#include <QDialog>
#include <QShowEvent>

#include <string>

namespace zx::transporte {
namespace {

// The values are positions in c.modos; Emissao is also handed to the base class, so the date mode
// has to stay second in that list.
enum ModoControle { Transportadora = 0, Emissao = 1 };

const char* const kColunasControle =
    "C.EMPRESA, C.NUMERO AS CADASTRO, C.NUMERO, C.EMISSAO, C.TRANSPORTADORA, "
    "CAST(T.NOME AS VARCHAR(80)) AS NOME_TRANSPORTADORA, CAST(CI.NOME AS VARCHAR(60)) AS "
    "NOME_CIDADE, T.FONE_01, "
    "C.STATUS";

// The joins; a caller's restriction to one carrier's open controls narrows the table itself, so
// the opening's 19 latest are the latest of those.
std::string origem_controle() {
    // For carrier 42 the table becomes a subselect ending in "TRANSPORTADORA = 42)", and the alias
    // C added below names it just as it names the plain table. The code is a number turned into
    // text, so no typed text enters the SQL.
    std::string tabela = "MOV_CONTROLE_CARREGAMENTO";
    if (filtro_relatorio == QLatin1String("FORNECEDOR")) {
        tabela =
            "(SELECT * FROM MOV_CONTROLE_CARREGAMENTO WHERE STATUS = 'Pré-Carregamento' AND "
            "TRANSPORTADORA = " +
            std::to_string(fornecedor_selecionado) + ")";
    }
    // Outer joins keep a control whose carrier, or whose carrier's city, is not found.
    return " FROM " + tabela +
           " C LEFT OUTER JOIN CAD_PESSOA T ON (T.CADASTRO = C.TRANSPORTADORA)"
           " LEFT OUTER JOIN CAD_CIDADE CI ON (CI.CADASTRO = T.CIDADE)";
}

forms::DeclaracaoConsulta declaracao_controles() {
    // The family's declaration comes first because the lines below replace parts of it and reuse
    // its titulo_descricao as a column title.
    forms::DeclaracaoConsulta c = receber::declaracao_recentes(
        QStringLiteral("frmcons_controle_carregamento"),
        QStringLiteral("Consulta do Controle de Carregamento"), "MOV_CONTROLE_CARREGAMENTO",
        "NOME_TRANSPORTADORA", QStringLiteral("Razão Social / Nome da Transportadora"));
    c.sem_novo = true;
    c.colunas = {{"CADASTRO", QStringLiteral("Número"), 60},
                 {"EMISSAO", QStringLiteral("Emissão"), 75},
                 {"TRANSPORTADORA", QStringLiteral("Transp."), 55},
                 {"NOME_TRANSPORTADORA", c.titulo_descricao, 260},
                 {"FONE_01", QStringLiteral("Fone"), 90},
                 {"NOME_CIDADE", QStringLiteral("Cidade"), 150},
                 {"STATUS", QStringLiteral("Status"), 110}};
    auto emissao = forms::modo_pesquisa("cbemissao", "Pesquisar pela Data de Emissão ( F3 )",
                                        Qt::Key_F3, "C.EMISSAO", "EMISSAO", "T.NOME, C.NUMERO",
                                        "NOME_TRANSPORTADORA;CADASTRO", 10);
    emissao.tipo_prompt = QStringLiteral("ftDate");
    c.modos = {forms::modo_pesquisa("cbtransportadora", "Pesquisar pela Transportadora ( F2 )",
                                    Qt::Key_F2, "T.NOME", "NOME_TRANSPORTADORA",
                                    "C.EMISSAO, C.NUMERO", "EMISSAO;CADASTRO", 80),
               emissao};
    return c;
}

// A control is only made in its own window: this lookup offers no "Novo".
class Tfrmcons_controle_carregamento : public receber::ConsultaRecentes {
public:
    explicit Tfrmcons_controle_carregamento(QWidget* pai)
        : ConsultaRecentes(
              declaracao_controles(), kColunasControle, origem_controle(), Emissao,
              QStringLiteral(
                  "Data da Emissão das Mercadorias não Informado ou Inválido. Verifique..."),
              pai) {}
};

}  // namespace

std::unique_ptr<QDialog> cria_consulta_controle_carregamento(QWidget* pai) {
    return std::make_unique<Tfrmcons_controle_carregamento>(pai);
}

}  // namespace zx::transporte
