/*
 * Lists the customers tied to one vehicle on top of forms::JanelaConsulta: a declaration supplies
 * the SELECT, the columns and the search modes, and the window class adds the vehicle condition
 * with its parameters. That condition reads either the owners table or the service orders, a
 * choice fixed in the constructor. veiculo_selecionado and empresa_atual must be set before a
 * query runs, and texto_retorno before construction, because it ends the title. When the first
 * show finds no rows, or the user asks for everybody, the person lookup is opened through shared
 * globals and this window rejects itself.
 */
#include "service_orders/ucons_cliente_veiculo.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "forms/consulta.h"
#include "forms/estado_consulta.h"
#include "platform/db/provider.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDialog>
#include <QShowEvent>
#include <QTimer>

namespace zx::ordem_servico {
namespace {

// Positions in the declaration's modos list: CNPJ/CPF is 3 because name, trade name and city come
// before it. Reordering that list without changing these values would make aposConsulta test the
// wrong search.
enum ModoConsultaClienteVeiculo { kModoNomeClienteVeiculo = 0, kModoCnpjClienteVeiculo = 3 };

forms::DeclaracaoConsulta declaracao_clientes_veiculo() {
    forms::DeclaracaoConsulta c;
    c.tela = QStringLiteral("frmcons_cliente_veiculo");
    // Read while the constructor builds the declaration, so before antesDaConsulta empties the
    // global; clearing it earlier would leave the title without its vehicle.
    c.titulo = QStringLiteral("Consulta dos Clientes do Veículo..:  ") + texto_retorno;
    c.tabela = "CAD_PESSOA";
    c.tem_inativo = false;
    // The constructor binds F12 to the list-all box instead.
    c.tecla_f12 = false;
    c.expressao_inativo = "";
    c.expressao_codigo = "CL.CADASTRO";
    c.campo_descricao = "NOME";
    c.titulo_descricao = QStringLiteral("Razão Social / Nome da Pessoa");
    // The outer join keeps a customer without a matching city; NOME_CIDADE is then null.
    c.selecao =
        "SELECT CL.CADASTRO, CL.NOME, CL.FANTASIA, CL.FONE_01, CI.NOME AS NOME_CIDADE, "
        "CL.CNPJ_CPF, "
        "CL.CLI_INATIVO AS INATIVO FROM CAD_PESSOA CL LEFT OUTER JOIN CAD_CIDADE CI ON CI.CADASTRO "
        "= CL.CIDADE";
    c.colunas = {{"CADASTRO", QStringLiteral("Cadastro"), 55},
                 {"NOME", c.titulo_descricao, 250},
                 {"FANTASIA", QStringLiteral("Nome Fantasia"), 150},
                 {"FONE_01", QStringLiteral("Fone 01"), 85},
                 {"NOME_CIDADE", QStringLiteral("Cidade"), 140},
                 {"INATIVO", QStringLiteral("Inativo"), 0, false}};
    forms::ModoPesquisa cnpj{"cbcnpj_cpf", QStringLiteral("Pesquisar pelo CNPJ / CPF ( F5 )"),
                             Qt::Key_F5, "CL.CNPJ_CPF", "CNPJ_CPF"};
    cnpj.igualdade = true;
    cnpj.titulo_prompt = QStringLiteral("CPNJ / CPF");
    cnpj.tipo_prompt = QStringLiteral("cnpj");
    cnpj.tamanho_prompt = 18;
    c.modos = {forms::modo_pesquisa("cbnome", "Pesquisar pelo Nome ( F2 )", Qt::Key_F2, "CL.NOME",
                                    "NOME", "CL.CADASTRO", "CADASTRO", 80),
               forms::modo_pesquisa("cbfantasia", "Pesquisar pela Fantasia ( F3 )", Qt::Key_F3,
                                    "CL.FANTASIA", "FANTASIA", "CL.NOME", "NOME", 80),
               forms::modo_pesquisa("cbcidade", "Pesquisar pela Cidade ( F4 )", Qt::Key_F4,
                                    "CI.NOME", "NOME_CIDADE", "CL.NOME", "NOME", 55),
               cnpj};
    c.minimo_registros = 19;
    c.minimo_abertura = 0;
    return c;
}

class Tfrmcons_cliente_veiculo : public forms::JanelaConsulta {
public:
    explicit Tfrmcons_cliente_veiculo(QWidget* pai)
        : forms::JanelaConsulta(declaracao_clientes_veiculo(), pai) {
        // Read once, so the source of the list can't change while the window lives. A value other
        // than "2", an empty one included, selects the service orders.
        proprietarios_ =
            dm->qryempresa.fieldByName("USA_PROPRIETARIO_VEICULO").asString() == QLatin1String("2");
        cbtodos_ = new QCheckBox(QStringLiteral("Listar Todos os Clientes ( F12 )"), this);
        cbtodos_->setObjectName(QStringLiteral("cblistar_todos"));
        // The body's last item is expected to be the row with the search boxes; with four modes
        // the new box goes in at index 4. If that item is no box layout, the cast gives null and
        // the insertion is skipped.
        if (auto* linha =
                qobject_cast<QBoxLayout*>(corpo()->itemAt(corpo()->count() - 1)->layout())) {
            linha->insertWidget(static_cast<int>(declaracao().modos.size()), cbtodos_);
        }
        // clicked comes from the user and not from setChecked, so the F12 handler and showEvent
        // tick the box and then call listarTodosClick themselves, without running it twice.
        connect(cbtodos_, &QCheckBox::clicked, this,
                [this] { executa([this] { listarTodosClick(); }); });
        defineTecla(Qt::Key_F12, [this] {
            cbtodos_->setChecked(true);
            listarTodosClick();
        });
    }

protected:
    // The caption took the vehicle's label; the list starts from the first customer.
    void antesDaConsulta() override { texto_retorno.clear(); }

    // IN keeps one row per customer: three orders of the same customer for the vehicle still list
    // that customer once. Both subqueries use the same two parameter names, so parametros needs no
    // branch.
    std::string condicao() const override {
        std::string c = "CL.TIPO_CLIENTE = '2' AND CL.CADASTRO IN ";
        c += proprietarios_ ? "(SELECT P.PROPRIETARIO FROM CAD_VEICULO_PROPRIETARIO P "
                              "WHERE P.EMPRESA = :EMPRESA_VEICULO AND P.CADASTRO = :VEICULO)"
                            : "(SELECT O.CLIENTE FROM MOV_ORDEM_SERVICO O "
                              "WHERE O.EMPRESA = :EMPRESA_VEICULO AND O.VEICULO = :VEICULO)";
        return c;
    }

    void parametros(db::Provider& p) const override {
        p.param("EMPRESA_VEICULO") = empresa_atual;
        p.param("VEICULO") = veiculo_selecionado;
    }

    void aposConsulta() override {
        if (modoAtual() == kModoCnpjClienteVeiculo && dataSet().isEmpty()) {
            mostra_mensagem(QStringLiteral("CNPJ / CPF da Pessoa Inexistente. Verifique..."));
        }
    }

    void showEvent(QShowEvent* e) override {
        forms::JanelaConsulta::showEvent(e);
        if (!vista_) {
            // Set before the handover, so another show event, during it or after a restore,
            // doesn't open the person lookup again.
            vista_ = true;
            if (dataSet().active() && dataSet().isEmpty()) {
                cbtodos_->setChecked(true);
                executa([this] { listarTodosClick(); });
            }
        }
    }

private:
    // The person lookup over every customer answers for this one, which then closes.
    void listarTodosClick() {
        // Of the six role flags just this one stays true, so a role left by an earlier caller
        // can't widen the search.
        consulta_clientes = true;
        consulta_fornecedores = consulta_vendedores = consulta_funcionarios =
            consulta_transportadoras = consulta_convenios = false;
        origem_dados = QStringLiteral("Servidor");
        texto_retorno.clear();
        // Cleared so that a code from an earlier lookup can't pass for a choice made now.
        codigo_retorno = 0;
        abreTela(QStringLiteral("frmcons_pessoa"), this);
        titulo_tela_atual = windowTitle();
        // Closing inside the show would leave the modal loop running.
        setEnabled(false);
        // Queued for the event loop; with this window as context, the call is dropped if the
        // window is destroyed first. Being disabled, the window takes no input in between.
        QTimer::singleShot(0, this, &QDialog::reject);
    }

    QCheckBox* cbtodos_ = nullptr;
    bool proprietarios_ = false;
    bool vista_ = false;
};

}  // namespace

std::unique_ptr<QDialog> cria_consulta_cliente_veiculo(QWidget* pai) {
    return std::make_unique<Tfrmcons_cliente_veiculo>(pai);
}

void registra_consulta_cliente_veiculo() {
    registerScreen(QStringLiteral("frmcons_cliente_veiculo"),
                   QStringLiteral("Consulta dos Clientes do Veículo..:"),
                   cria_consulta_cliente_veiculo);
}

}  // namespace zx::ordem_servico
