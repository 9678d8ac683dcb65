#include "service_orders/umov_ordem_servico_oficina_mecanica_filtro.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "forms/codigos_cabecalho.h"
#include "forms/udestino.h"
#include "platform/db/value.h"
#include "platform/ui/janela.h"
#include "sales/botao_janela.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zx::ordem_servico {
namespace filtro_gerenciar {

const QString kTituloFiltro = QStringLiteral("Opção de Filtro das Ordens de Serviço");
const QString kTelaOrdemFiltro = QStringLiteral("frmmov_ordem_servico_oficina_mecanica");

const char* const kSqlVeiculoFiltro =
    "SELECT CADASTRO, DESCRICAO, PLACA FROM CAD_VEICULO WHERE EMPRESA = :EMPRESA AND CADASTRO = "
    ":CADASTRO";
const char* const kSqlPessoaFiltro =
    "SELECT CADASTRO, NOME, TIPO_CLIENTE FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO";

// A typed code as the dialog reads it: "0" in front, so an empty field is code 0.
int codigo_digitado(const QLineEdit* e) {
    return (QStringLiteral("0") + e->text().trimmed()).toInt();
}

class Tfrmmov_ordem_servico_oficina_mecanica_filtro : public ui::Janela {
public:
    explicit Tfrmmov_ordem_servico_oficina_mecanica_filtro(QWidget* pai) : ui::Janela(pai) {
        setObjectName(QStringLiteral("frmmov_ordem_servico_oficina_mecanica_filtro"));
        setWindowTitle(kTituloFiltro);
        titulo_tela_atual = kTituloFiltro;
        auto* layout = new QVBoxLayout(this);
        auto* campos = new QGridLayout;
        const auto rotulo = [&](const QString& t, int linha, int coluna) {
            campos->addWidget(new QLabel(t, this), linha, coluna);
        };
        rotulo(QStringLiteral("Veículo"), 0, 0);
        rotulo(QStringLiteral("Placa"), 0, 2);
        rotulo(QStringLiteral("Descrição do Veículo"), 0, 3);
        edtveiculo_ = campo_janela(this, "edtveiculo");
        campos->addWidget(edtveiculo_, 1, 0);
        campos->addWidget(botao_janela(this, "sbconsulta_veiculo", QStringLiteral("Consulta"),
                                       [this] { consultaVeiculo(); }),
                          1, 1);
        edtplaca_ = campo_janela(this, "edtplaca_veiculo", true);
        campos->addWidget(edtplaca_, 1, 2);
        edtdescricao_veiculo_ = campo_janela(this, "edtdescricao_veiculo", true);
        campos->addWidget(edtdescricao_veiculo_, 1, 3);
        rotulo(QStringLiteral("Cliente"), 2, 0);
        rotulo(QStringLiteral("Nome do Cliente"), 2, 2);
        edtcliente_ = campo_janela(this, "edtcliente");
        campos->addWidget(edtcliente_, 3, 0);
        campos->addWidget(botao_janela(this, "sbconsulta_cliente", QStringLiteral("Consulta"),
                                       [this] { consultaCliente(); }),
                          3, 1);
        edtnome_cliente_ = campo_janela(this, "edtnome_cliente", true);
        campos->addWidget(edtnome_cliente_, 3, 2, 1, 2);
        layout->addLayout(campos);
        for (QLineEdit* e : {edtveiculo_, edtcliente_}) {
            mantem_somente_digitos(e);
        }
        connect(edtveiculo_, &QLineEdit::editingFinished, this,
                [this] { executa([this] { saiVeiculo(); }); });
        connect(edtcliente_, &QLineEdit::editingFinished, this,
                [this] { executa([this] { saiCliente(); }); });

        auto* botoes = new QHBoxLayout;
        botoes->addStretch();
        botoes->addWidget(botao_janela(this, "btnfiltrar", QStringLiteral("Filtrar"),
                                       [this] { btnfiltrarClick(); }));
        botoes->addWidget(botao_janela(this, "btnlimpar", QStringLiteral("Limpar"),
                                       [this] { btnlimparClick(); }));
        botoes->addWidget(
            botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); }));
        layout->addLayout(botoes);

        defineTecla(Qt::Key_F3, [this] { cadastro(); });
        defineTecla(Qt::Key_F4, [this] {
            if (focusWidget() == edtveiculo_) {
                consultaVeiculo();
            } else if (focusWidget() == edtcliente_) {
                consultaCliente();
            }
        });
        verificaAoMostrar({}, [this] { btnlimparClick(); });
    }

    // Closing is no exit of the code fields: "Filtrar" has read them again.
    void done(int r) override {
        edtveiculo_->blockSignals(true);
        edtcliente_->blockSignals(true);
        ui::Janela::done(r);
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if ((alvo == edtveiculo_ || alvo == edtcliente_) && evento->type() == QEvent::KeyPress &&
            recusa_tecla_numerica(static_cast<QKeyEvent*>(evento))) {
            return true;
        }
        return ui::Janela::eventFilter(alvo, evento);
    }

private:
    void btnlimparClick() {
        filtro_veiculo_ordem_servico = 0;
        filtro_cliente_ordem_servico = 0;
        limpaVeiculo();
        limpaCliente();
        edtveiculo_->setFocus();
    }

    void limpaVeiculo() {
        for (QLineEdit* e : {edtveiculo_, edtplaca_, edtdescricao_veiculo_}) {
            e->blockSignals(true);
            e->clear();
            e->blockSignals(false);
        }
    }
    void limpaCliente() {
        for (QLineEdit* e : {edtcliente_, edtnome_cliente_}) {
            e->blockSignals(true);
            e->clear();
            e->blockSignals(false);
        }
    }

    static forms::LinhaCodigo veiculo(int codigo) {
        return forms::le_linha_codigo(kSqlVeiculoFiltro, {{"EMPRESA", db::Value(empresa_atual)},
                                                          {"CADASTRO", db::Value(codigo)}});
    }
    static forms::LinhaCodigo pessoa(int codigo) {
        return forms::le_linha_codigo(kSqlPessoaFiltro, {{"CADASTRO", db::Value(codigo)}});
    }

    // A vehicle found fills its three fields; none empties them.
    bool mostraVeiculo(int codigo) {
        const forms::LinhaCodigo l = veiculo(codigo);
        if (l.empty()) {
            limpaVeiculo();
            return false;
        }
        edtveiculo_->blockSignals(true);
        edtveiculo_->setText(forms::coluna_linha(l, "CADASTRO"));
        edtveiculo_->blockSignals(false);
        edtplaca_->setText(forms::coluna_linha(l, "PLACA"));
        edtdescricao_veiculo_->setText(forms::coluna_linha(l, "DESCRICAO"));
        return true;
    }

    void saiVeiculo() { mostraVeiculo(codigo_digitado(edtveiculo_)); }

    // Only a person registered as a customer is taken; one that is not is named.
    void saiCliente() {
        const forms::LinhaCodigo l = pessoa(codigo_digitado(edtcliente_));
        const QString tipo = forms::coluna_linha(l, "TIPO_CLIENTE");
        if (!l.empty() && tipo == QLatin1String("2")) {
            edtnome_cliente_->setText(forms::coluna_linha(l, "NOME"));
            return;
        }
        limpaCliente();
        if (!l.empty() && tipo == QLatin1String("1")) {
            mostra_mensagem(forms::coluna_linha(l, "NOME") +
                            QStringLiteral(" não está configurado como Cliente. Verifique..."));
        }
    }

    void restaura() {
        titulo_tela_atual = kTituloFiltro;
        tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, kTelaOrdemFiltro);
    }

    void cadastro() {
        if (focusWidget() == edtveiculo_) {
            abre_tela_ou_avisa(QStringLiteral("frmcad_veiculo_oficina"),
                               QStringLiteral("Cadastro dos Veículos"), this);
            restaura();
        } else if (focusWidget() == edtcliente_) {
            // The plain registration: no customer, supplier or carrier mode left over.
            limpa_selecao_pessoa();
            abre_tela_ou_avisa(QStringLiteral("frmcad_pessoa"),
                               QStringLiteral("Cadastro de Pessoas"), this);
            restaura();
        }
    }

    void consultaVeiculo() {
        texto_retorno = edtplaca_->text();
        codigo_retorno = 0;
        cliente_selecionado = 0;
        abre_tela_ou_avisa(QStringLiteral("frmcons_veiculo_oficina"),
                           QStringLiteral("Consulta dos Veículos"), this);
        titulo_tela_atual = kTituloFiltro;
        if (codigo_retorno != 0) {
            mostraVeiculo(codigo_retorno);
        }
        edtveiculo_->setFocus();
    }

    void consultaCliente() {
        texto_retorno = edtplaca_->text() + QStringLiteral(" - ") + edtdescricao_veiculo_->text();
        veiculo_selecionado = codigo_digitado(edtveiculo_);
        codigo_retorno = 0;
        abre_tela_ou_avisa(QStringLiteral("frmcons_cliente_veiculo"),
                           QStringLiteral("Consulta dos Clientes do Veículo..:"), this);
        titulo_tela_atual = kTituloFiltro;
        if (codigo_retorno != 0) {
            const forms::LinhaCodigo l = pessoa(codigo_retorno);
            if (l.empty()) {
                limpaCliente();
            } else {
                edtcliente_->blockSignals(true);
                edtcliente_->setText(forms::coluna_linha(l, "CADASTRO"));
                edtcliente_->blockSignals(false);
                edtnome_cliente_->setText(forms::coluna_linha(l, "NOME"));
            }
        }
        edtcliente_->setFocus();
    }

    // The codes read again: a vehicle that exists and a person who is a customer filter the desk.
    void btnfiltrarClick() {
        const forms::LinhaCodigo v = veiculo(codigo_digitado(edtveiculo_));
        filtro_veiculo_ordem_servico = v.empty() ? 0 : forms::coluna_linha(v, "CADASTRO").toInt();
        const forms::LinhaCodigo p = pessoa(codigo_digitado(edtcliente_));
        filtro_cliente_ordem_servico =
            !p.empty() && forms::coluna_linha(p, "TIPO_CLIENTE") == QLatin1String("2")
                ? forms::coluna_linha(p, "CADASTRO").toInt()
                : 0;
        accept();
    }

    QLineEdit* edtveiculo_ = nullptr;
    QLineEdit* edtplaca_ = nullptr;
    QLineEdit* edtdescricao_veiculo_ = nullptr;
    QLineEdit* edtcliente_ = nullptr;
    QLineEdit* edtnome_cliente_ = nullptr;
};

}  // namespace filtro_gerenciar

void mostra_filtro_ordem_servico(QWidget* pai) {
    filtro_gerenciar::Tfrmmov_ordem_servico_oficina_mecanica_filtro filtro(pai);
    filtro.exec();
}

}  // namespace zx::ordem_servico
