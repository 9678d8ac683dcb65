/*
 * Lists vehicles with their carrier's name, narrowed to one carrier when the global
 * cliente_selecionado is above zero. The declaration gives the query, the columns and the two
 * search modes; the window class adds the carrier condition and its parameter. Both read the
 * global at each call instead of keeping a copy, so it has to hold its value for as long as the
 * window reads.
 */
#include "transport/ucons_veiculo_transportadora.h"

#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/provider.h"

namespace zx::transporte {
namespace {

class Tfrmcons_veiculo_transportadora : public forms::JanelaConsulta {
public:
    explicit Tfrmcons_veiculo_transportadora(QWidget* pai)
        : forms::JanelaConsulta(declaracao_consulta_veiculo_transportadora(), pai) {}

protected:
    // Zero or a negative code gives an empty condition, which means the vehicles of every carrier.
    std::string condicao() const override {
        return cliente_selecionado > 0 ? std::string("V.TRANSPORTADORA = :TRANSPORTADORA")
                                       : std::string();
    }
    void parametros(db::Provider& p) const override {
        // The type a caller leaves behind restricts nothing here.
        filtro_relatorio.clear();
        // The same test as in condicao(): the parameter exists in the query only when the
        // condition was added.
        if (cliente_selecionado > 0) {
            p.param("TRANSPORTADORA") = cliente_selecionado;
        }
    }
};

}  // namespace

forms::DeclaracaoConsulta declaracao_consulta_veiculo_transportadora() {
    forms::DeclaracaoConsulta c;
    c.tela = QStringLiteral("frmcons_veiculo_transportadora");
    c.titulo = QStringLiteral("Consulta dos Veículos da Transportadora");
    c.tabela = "CAD_VEICULO_TRANSPORTADORA";
    c.tem_inativo = false;
    c.tecla_f12 = false;
    c.expressao_inativo = "";
    c.expressao_codigo = "V.CODIGO_INTERNO";
    c.titulo_codigo = QStringLiteral("Código");
    c.campo_descricao = "PLACA";
    c.titulo_descricao = QStringLiteral("Placa");
    // The internal code is renamed CADASTRO, the name that the grid and both modes use for it. The
    // outer join keeps a vehicle whose carrier is not found.
    c.selecao =
        "SELECT V.CODIGO_INTERNO AS CADASTRO, V.TRANSPORTADORA, CAST(T.NOME AS VARCHAR(80)) AS "
        "NOME_TRANSPORTADORA, "
        "V.TIPO, V.PLACA, V.TARA, V.CAPACIDADE_KG, V.CAPACIDADE_M3 "
        "FROM CAD_VEICULO_TRANSPORTADORA V LEFT OUTER JOIN CAD_PESSOA T ON (T.CADASTRO = "
        "V.TRANSPORTADORA)";
    c.colunas = {{"CADASTRO", QStringLiteral("Código"), 55},
                 {"TIPO", QStringLiteral("Tipo do Veículo"), 90},
                 {"PLACA", QStringLiteral("Placa"), 75},
                 {"TARA", QStringLiteral("Tara"), 60},
                 {"CAPACIDADE_KG", QStringLiteral("Cap. KG"), 80, true, QStringLiteral(",0.00")},
                 {"CAPACIDADE_M3", QStringLiteral("Cap. M³"), 80, true, QStringLiteral(",0.00")},
                 {"TRANSPORTADORA", QStringLiteral("Transp."), 55},
                 {"NOME_TRANSPORTADORA", QStringLiteral("Nome da Transportadora"), 260}};
    // The internal code settles the order of vehicles with the same plate or the same carrier
    // name.
    c.modos = {
        forms::modo_pesquisa("cbplaca", "Pesquisar pela Placa ( F2 )", Qt::Key_F2, "V.PLACA",
                             "PLACA", "V.CODIGO_INTERNO", "CADASTRO", 8),
        forms::modo_pesquisa("cbtransportadora", "Pesquisar pela Transportadora ( F3 )", Qt::Key_F3,
                             "T.NOME", "NOME_TRANSPORTADORA", "V.CODIGO_INTERNO", "CADASTRO", 80)};
    c.minimo_registros = 10;
    return c;
}

// The carrier condition lives in the class, so a window built from the declaration alone would
// list every carrier's vehicles.
std::unique_ptr<QDialog> cria_consulta_veiculo_transportadora(QWidget* pai) {
    return std::make_unique<Tfrmcons_veiculo_transportadora>(pai);
}

}  // namespace zx::transporte
