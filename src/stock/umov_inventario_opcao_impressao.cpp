/*
 * Asks how the inventory register is to be grouped and takes it from the database to the chosen
 * destination. The print button reads the lines, opens the destination dialog, builds three
 * reports from the lines and the company's data, and emits them. The destination dialog answers
 * through globals, which are read right after it closes. Every read here goes through one
 * transaction, started by the constructor and committed by the destructor.
 */
#include "stock/umov_inventario_opcao_impressao.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "forms/relatorio.h"
#include "forms/udestino.h"
#include "platform/db/transaction.h"
#include "platform/report/report.h"
#include "platform/report/row_source.h"
#include "platform/ui/janela.h"
#include "sales/botao_janela.h"
#include "stock/livro_inventario.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

namespace zx {

namespace opcao_impressao_inventario {

class Tfrmmov_inventario_opcao_impressao : public ui::Janela {
public:
    explicit Tfrmmov_inventario_opcao_impressao(QWidget* pai) : ui::Janela(pai) {
        setObjectName(QStringLiteral("frmmov_inventario_opcao_impressao"));
        setWindowTitle(QStringLiteral("Opção de Impressão"));
        auto* layout = new QVBoxLayout(this);
        auto* rgagrupar = new QGroupBox(QStringLiteral(" Agrupar por "), this);
        rgagrupar->setObjectName(QStringLiteral("rgagrupar"));
        auto* opcoes = new QVBoxLayout(rgagrupar);
        rbproduto_ = new QRadioButton(QStringLiteral("Produto"), rgagrupar);
        rbproduto_->setObjectName(QStringLiteral("rbproduto"));
        rbgrupo_ = new QRadioButton(QStringLiteral("Grupo / Subgrupo / Produto"), rgagrupar);
        rbgrupo_->setObjectName(QStringLiteral("rbgrupo_subgrupo_produto"));
        opcoes->addWidget(rbproduto_);
        opcoes->addWidget(rbgrupo_);
        layout->addWidget(rgagrupar);
        auto* botoes = new QHBoxLayout;
        btnimprimir_ = botao_janela(this, "btnimprimir", QStringLiteral("Imprimir"), [this] { btnimprimirClick(); });
        botoes->addWidget(btnimprimir_);
        botoes->addWidget(botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); }));
        layout->addLayout(botoes);

        titulo_tela_atual = windowTitle();
        carrega_dados_sessao();
        // Its own read transaction for as long as it is open: the three layouts read one state.
        trgeral_ = std::make_unique<db::Transaction>(dm->Relatorios, db::TransactionOptions{});
        trgeral_->start();
    }

    // The body runs before the members are destroyed, so the transaction is committed while the
    // object still exists. The test skips one that was not created or is no longer active.
    ~Tfrmmov_inventario_opcao_impressao() override {
        if (trgeral_ && trgeral_->active()) {
            trgeral_->commit();  // it only read
        }
    }

    // The window is not closed by printing, so the user can print again with the other grouping;
    // the data is then read again within the same transaction.
    void btnimprimirClick() {
        const bool agrupado = rbgrupo_->isChecked();
        // The grouping is fixed once in agrupado and given both to this read and to the layout
        // below, so the two cannot disagree. The lines are read before the destination is asked
        // and are simply dropped if the user leaves that dialog.
        estoque::LinhasLivro linhas = estoque::le_linhas_livro(dm->Relatorios, trgeral_.get(), empresa_atual, numero_documento,
                                               agrupado);
        mostra_destino(this, [](TfrmDestino& d) {
            d.cbdos->setEnabled(true);
            d.cbdos->setChecked(false);
            d.rbVideo->setChecked(true);
        });
        titulo_tela_atual = windowTitle();
        // Despite its name the global carries the chosen destination: 0 for none, 1 for the
        // preview, and other values are passed on to emite_relatorio as they are.
        const int destino = contador_linhas_impressao;
        if (destino == 0) {
            return;  // "Sair" in the dialog
        }
        const estoque::EmpresaLivro empresa = estoque::le_empresa_livro(dm->Relatorios, trgeral_.get(), empresa_atual);
        // linhas is moved from and must not be used after this. livro owns the three reports while
        // the jobs only get raw pointers, so it has to outlive the emission.
        estoque::LivroInventario livro = estoque::monta_livro_inventario(
            std::move(linhas), empresa, agrupado, destino_impressao == 2, papel_relatorio_tipo);
        const QString titulo = QStringLiteral("Registro de Inventário");
        if (destino == 1) {
            // One preview after the other, each opening when the one before is closed.
            for (report::Report* r : {livro.abertura.get(), livro.livro.get(), livro.encerramento.get()}) {
                report::Job job;
                job.reports = {r};
                forms::emite_relatorio(std::move(job), 1, titulo, this);
            }
            return;
        }
        // For the other destinations the three reports travel in one job, in the order opening
        // term, book, closing term.
        report::Job job;
        job.reports = {livro.abertura.get(), livro.livro.get(), livro.encerramento.get()};
        forms::emite_relatorio(std::move(job), destino, titulo, this);
    }

protected:
    // Each showing goes back to grouping by product, with the focus on "Imprimir" so that Enter or
    // Space prints at once.
    void showEvent(QShowEvent* e) override {
        ui::Janela::showEvent(e);
        rbproduto_->setChecked(true);
        btnimprimir_->setFocus();
    }

private:
    QRadioButton* rbproduto_ = nullptr;
    QRadioButton* rbgrupo_ = nullptr;
    QPushButton* btnimprimir_ = nullptr;
    std::unique_ptr<db::Transaction> trgeral_;
};

}  // namespace opcao_impressao_inventario

// The window is built only when the factory is called, so the transaction starts at the opening of
// the screen and not at registration.
void registra_tela_inventario_opcao_impressao() {
    registerScreen(QStringLiteral("frmmov_inventario_opcao_impressao"), QStringLiteral("Opção de Impressão"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<opcao_impressao_inventario::Tfrmmov_inventario_opcao_impressao>(pai);
                   });
}

}  // namespace zx
