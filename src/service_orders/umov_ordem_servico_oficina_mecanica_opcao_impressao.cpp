/*
 * Prints the order in numero_documento, either through a report library loaded for the one call or
 * on the fiscal printer, as opcao_impressao_dav decides. btnselecionarClick takes the path,
 * records the outcome in impresso_ and closes the dialog with accept() in either case. An accepted
 * dialog therefore does not mean a printed order: the caller has to ask impresso().
 */
#include "service_orders/umov_ordem_servico_oficina_mecanica_opcao_impressao.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "common/biblioteca_relatorios.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "sales/botao_janela.h"
#include "service_orders/impressao_ordem_servico.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace zx {

namespace opcao_impressao_os {

// Looked up in the library by this exact text. The function found is called through
// imprime_ordem_servico_oficina_mecanica_t, so name and signature must both match what the library
// exports.
const char kRotinaOrdemServico[] = "imprime_ordem_servico_oficina_mecanica";

}  // namespace opcao_impressao_os

Tfrmmov_ordem_servico_oficina_mecanica_opcao_impressao::
    Tfrmmov_ordem_servico_oficina_mecanica_opcao_impressao(QWidget* pai)
    : ui::Janela(pai) {
    setObjectName(QStringLiteral("frmmov_ordem_servico_oficina_mecanica_opcao_impressao"));
    setWindowTitle(QStringLiteral("Opção de Impressão"));
    titulo_tela_atual = windowTitle();
    carrega_dados_sessao();

    rgopcao_ = new QGroupBox(QStringLiteral(" Opção "), this);
    rgopcao_->setObjectName(QStringLiteral("rgopcao"));
    auto* itens = new QVBoxLayout(rgopcao_);
    // The position is the value sent to the library routine: 0 for the opening, 1 for the closing
    // layout. Reordering the captions would print the other layout.
    const QString rotulos[] = {QStringLiteral("Abertura da Ordem de Serviço"),
                               QStringLiteral("Fechamento da Ordem de Serviço")};
    for (int i = 0; i < 2; ++i) {
        auto* item = new QRadioButton(rotulos[i], rgopcao_);
        item->setObjectName(QStringLiteral("rgopcao_%1").arg(i));
        // The group is one stop of the tab order, at its chosen item: Enter, Up and Down leave
        // it as they leave an edit.
        item->setFocusPolicy(Qt::NoFocus);
        connect(item, &QRadioButton::toggled, item, [item](bool marcado) {
            item->setFocusPolicy(marcado ? Qt::StrongFocus : Qt::NoFocus);
        });
        itens->addWidget(item);
        opcoes_[i] = item;
    }
    // Checked after the toggled handlers are connected, so the default item, the closing layout,
    // also gets its StrongFocus; earlier, neither item could be reached by Tab.
    opcoes_[1]->setChecked(true);

    btnselecionar_ = botao_janela(this, "btnselecionar", QStringLiteral("Selecionar"),
                                  [this] { btnselecionarClick(); });
    btnsair_ = botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rgopcao_);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnselecionar_);
    botoes->addWidget(btnsair_);
    layout->addLayout(botoes);
}

void Tfrmmov_ordem_servico_oficina_mecanica_opcao_impressao::showEvent(QShowEvent* evento) {
    ui::Janela::showEvent(evento);
    (opcoes_[0]->isChecked() ? opcoes_[0] : opcoes_[1])->setFocus();
}

void Tfrmmov_ordem_servico_oficina_mecanica_opcao_impressao::btnselecionarClick() {
    // Reset first, so a second run that fails does not report the success of the one before.
    impresso_ = false;
    if (opcao_impressao_dav == QLatin1String("Impresso em ECF")) {
        impresso_ = imprime_dav_impressora_fiscal();
    } else {
        imprime_biblioteca();
    }
    accept();
}

// The library is loaded afresh around the call. Unlike the days when a missing library or
// routine went by in silence (and the order was then taken as printed), the user is told which.
void Tfrmmov_ordem_servico_oficina_mecanica_opcao_impressao::imprime_biblioteca() {
    // A copy still loaded from an earlier use is released before the library is loaded again.
    libera_dll_relatorios();
    carrega_dll_relatorios();
    if (!handle_dll_impressao) {
        mostra_mensagem(QStringLiteral("A Biblioteca de Relatórios ") + caminho_dll_relatorios() +
                        QStringLiteral(" não foi Encontrada. Verifique..."));
        return;
    }
    auto* rotina = reinterpret_cast<imprime_ordem_servico_oficina_mecanica_t*>(
        rotina_dll_relatorios(opcao_impressao_os::kRotinaOrdemServico));
    if (!rotina) {
        // From here on the library is loaded, so this exit has to release it; the one above had
        // nothing to release.
        libera_dll_relatorios();
        mostra_mensagem(QStringLiteral("A Rotina ") +
                        QLatin1String(opcao_impressao_os::kRotinaOrdemServico) +
                        QStringLiteral(" não foi Encontrada na Biblioteca de Relatórios ") +
                        caminho_dll_relatorios() + QStringLiteral(". Verifique..."));
        return;
    }
    // Kept in a named variable because constData() points into it and must stay valid during the
    // call. The option travels as the text "0" or "1".
    const QByteArray opcao = QByteArray::number(opcoes_[0]->isChecked() ? 0 : 1);
    rotina(opcao.constData(), empresa_atual, numero_documento, usuario_logado);
    // The routine's result is not consulted: true means that it was found and returned, not that
    // paper came out.
    impresso_ = true;
    // Events still queued are handled while the library's code is in memory, before the release on
    // the next line.
    QCoreApplication::processEvents();
    libera_dll_relatorios();
}

void registra_tela_opcao_impressao_ordem_servico() {
    registerScreen(
        QStringLiteral("frmmov_ordem_servico_oficina_mecanica_opcao_impressao"),
        QStringLiteral("Opção de Impressão"), [](QWidget* pai) -> std::unique_ptr<QDialog> {
            return std::make_unique<Tfrmmov_ordem_servico_oficina_mecanica_opcao_impressao>(pai);
        });
}

}  // namespace zx
