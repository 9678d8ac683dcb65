/*
 * Lists the company's vehicles, or just those in the service orders of the customer in
 * cliente_selecionado. The window remembers that customer when it opens, and its list-all box
 * switches the global between 0 and the remembered number. condicao and parametros both read the
 * global, so each new query follows the box without further state. The plate search is ticked
 * before the first query.
 */
#include "service_orders/ucons_veiculo_oficina.h"

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/provider.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDialog>
#include <QTableView>

namespace zx::ordem_servico {
namespace {

// Positions in the declaration's modos list; the plate has to stay at 1 for antesDaConsulta to
// tick the right box.
enum ModoConsultaVeiculoOficina {
    kModoDescricaoVeiculo = 0,
    kModoPlacaVeiculo = 1,
    kModoFrotaVeiculo = 2
};

class Tfrmcons_veiculo_oficina : public forms::JanelaConsulta {
public:
    explicit Tfrmcons_veiculo_oficina(QWidget* pai)
        : forms::JanelaConsulta(declaracao_consulta_veiculo_oficina(), pai),
          cliente_inicial_(cliente_selecionado) {
        cbtodos_ = new QCheckBox(QStringLiteral("Listar Todos os Veículos ( F11 )"), this);
        cbtodos_->setObjectName(QStringLiteral("cblistar_todos"));
        // Without a customer the list already holds every vehicle, so the box would change
        // nothing.
        cbtodos_->setVisible(cliente_inicial_ > 0);
        if (auto* linha =
                qobject_cast<QBoxLayout*>(corpo()->itemAt(corpo()->count() - 1)->layout())) {
            linha->insertWidget(static_cast<int>(declaracao().modos.size()), cbtodos_);
        }
        connect(cbtodos_, &QCheckBox::clicked, this, [this] { executa([this] { todosClick(); }); });
        defineTecla(Qt::Key_F11, [this] {
            if (cbtodos_->isVisible()) {
                cbtodos_->setChecked(!cbtodos_->isChecked());
                todosClick();
            }
        });
    }

protected:
    // The declaration leaves the description box clear through descricao_inicial, so the plate is
    // the search in force at the start.
    void antesDaConsulta() override { caixaModo(kModoPlacaVeiculo)->setChecked(true); }

    // A customer's vehicles are those of its service orders.
    std::string condicao() const override {
        // IN lists a vehicle once however many orders the customer has for it, and the company
        // comparison keeps out another company's vehicle with the same code. An empty text adds no
        // condition.
        return cliente_selecionado > 0
                   ? std::string(
                         "V.CADASTRO IN (SELECT O.VEICULO FROM MOV_ORDEM_SERVICO O "
                         "WHERE O.EMPRESA = V.EMPRESA AND O.CLIENTE = :CLIENTE)")
                   : std::string();
    }

    void parametros(db::Provider& p) const override {
        // The same test as in condicao: :CLIENTE is in the query just when a customer is set.
        if (cliente_selecionado > 0) {
            p.param("CLIENTE") = cliente_selecionado;
        }
    }

private:
    // Every vehicle, or again the customer's; the search as it was, from the start.
    void todosClick() {
        // Opened for customer 42, ticking sets 0 and clearing sets 42 again. This must come before
        // executa_consulta, whose condition reads the global.
        cliente_selecionado = cbtodos_->isChecked() ? 0 : cliente_inicial_;
        ordem_consulta = QStringLiteral("Crescente");
        texto_retorno.clear();
        executa_consulta();
        grade()->setFocus();
    }

    QCheckBox* cbtodos_ = nullptr;
    const int cliente_inicial_;
};

}  // namespace

forms::DeclaracaoConsulta declaracao_consulta_veiculo_oficina() {
    forms::DeclaracaoConsulta c;
    c.tela = QStringLiteral("frmcons_veiculo_oficina");
    c.titulo = QStringLiteral("Consulta dos Veículos");
    c.tabela = "CAD_VEICULO";
    c.por_empresa = true;
    c.expressao_empresa = "V.EMPRESA";
    c.expressao_codigo = "V.CADASTRO";
    c.expressao_inativo = "V.INATIVO";
    c.titulo_descricao = QStringLiteral("Descrição do Veículo");
    // Models are matched by company and code, and a vehicle without a model stays listed with a
    // null model description.
    c.selecao =
        "SELECT V.CADASTRO, V.PLACA, V.DESCRICAO, V.ANO_MODELO, M.DESCRICAO AS "
        "DESCRICAO_MODELO_VEICULO, V.COR, "
        "V.FROTA_VEICULO, V.INATIVO FROM CAD_VEICULO V "
        "LEFT OUTER JOIN CAD_MODELO_VEICULO M ON M.EMPRESA = V.EMPRESA AND M.CADASTRO = "
        "V.MODELO_VEICULO";
    c.colunas = {
        {"CADASTRO", QStringLiteral("Cadastro"), 55},
        {"PLACA", QStringLiteral("Placa"), 70},
        {"DESCRICAO", c.titulo_descricao, 200},
        {"ANO_MODELO", QStringLiteral("Ano Mod."), 55},
        {"DESCRICAO_MODELO_VEICULO", QStringLiteral("Descrição do Modelo do Veículo"), 170},
        {"COR", QStringLiteral("Cor"), 80},
        {"FROTA_VEICULO", QStringLiteral("Frota"), 60},
        {"INATIVO", QStringLiteral("Inativo"), 0, false}};
    auto placa = forms::modo_pesquisa("cbplaca", "Pesquisar pela Placa ( F3 )", Qt::Key_F3,
                                      "V.PLACA", "PLACA", "V.DESCRICAO", "DESCRICAO", 8);
    placa.tipo_prompt = QStringLiteral("placa");
    // The description box comes first: the family's typing switches it (a letter ticks it, a
    // digit clears it) unless the plate or the fleet is searched.
    c.modos = {
        forms::modo_pesquisa("cbdescricao", "Pesquisar pela Descrição ( F2 )", Qt::Key_F2,
                             "V.DESCRICAO", "DESCRICAO", "V.CADASTRO", "CADASTRO", 50),
        placa,
        forms::modo_pesquisa("cbfrota", "Pesquisar pela Frota ( F4 )", Qt::Key_F4,
                             "V.FROTA_VEICULO", "FROTA_VEICULO", "V.DESCRICAO", "DESCRICAO", 20)};
    // Keeps the first search to the plate alone, which antesDaConsulta ticks.
    c.descricao_inicial = false;
    c.minimo_registros = 19;
    return c;
}

std::unique_ptr<QDialog> cria_consulta_veiculo_oficina(QWidget* pai) {
    return std::make_unique<Tfrmcons_veiculo_oficina>(pai);
}

void registra_consulta_veiculo_oficina() {
    registerScreen(QStringLiteral("frmcons_veiculo_oficina"),
                   QStringLiteral("Consulta dos Veículos"), cria_consulta_veiculo_oficina);
}

}  // namespace zx::ordem_servico
