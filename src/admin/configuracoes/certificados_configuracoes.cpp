/*
 * Shows the stored certificates in a modal list and returns the serial number of the row the user
 * confirms, or an empty text on cancel. The dialog reads the store while it is being constructed
 * and keeps two notes about passwords that could not be opened. The function at the end shows
 * those notes before it runs the dialog, so the user learns of them even when the list is empty.
 * Button, double click and Enter all lead to the same confirmation step.
 */
#include "admin/configuracoes/certificados_configuracoes.h"

#include "common/mensagens.h"
#include "common/segredos.h"
#include "fiscal/config/repositorio_certificados.h"
#include "platform/ui/janela.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zx::admin {
namespace {

// The public members carry results out of the dialog: de_outra_chave and sem_chave are ready once
// it is constructed, serie only after it was accepted.
class Tfrmseleciona_certificado : public ui::Janela {
public:
    explicit Tfrmseleciona_certificado(QWidget* pai) : ui::Janela(pai) {
        setObjectName(QStringLiteral("frmseleciona_certificado"));
        setWindowTitle(QStringLiteral("Selecione o Certificado Digital"));
        lista_ = new QTableWidget(this);
        lista_->setObjectName(QStringLiteral("dbcertificados"));
        lista_->setColumnCount(3);
        lista_->setHorizontalHeaderLabels(
            {QStringLiteral("Número de Série"), QStringLiteral("Titular"), QStringLiteral("Validade")});
        lista_->setSelectionBehavior(QAbstractItemView::SelectRows);
        lista_->setSelectionMode(QAbstractItemView::SingleSelection);
        lista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        lista_->verticalHeader()->hide();
        lista_->horizontalHeader()->setStretchLastSection(true);
        std::vector<fiscal::CertificadoArmazenado> armazenados;
        try {
            // The call returns the list and also gets de_outra_chave to fill. If it throws for
            // want of the key, armazenados stays empty and the dialog opens without rows instead
            // of failing.
            armazenados = fiscal::certificados_armazenados(&de_outra_chave);
        } catch (const SegredoSemChave& e) {
            // No stored password opens without the key; they stay as stored until installed again.
            sem_chave = QString::fromStdString(e.what());
        }
        for (const auto& c : armazenados) {
            const int l = lista_->rowCount();
            lista_->insertRow(l);
            lista_->setItem(l, 0, new QTableWidgetItem(QString::fromStdString(c.numero_serie)));
            lista_->setItem(l, 1, new QTableWidgetItem(QString::fromStdString(c.titular)));
            lista_->setItem(
                l, 2,
                new QTableWidgetItem(QDateTime::fromSecsSinceEpoch(c.validade).toString(QStringLiteral("dd/MM/yyyy"))));
        }
        lista_->setColumnWidth(0, 220);
        lista_->setColumnWidth(1, 380);
        // The first row starts as the current one, so Enter confirms at once. With no rows there
        // is no current row, and confirma then does nothing.
        if (lista_->rowCount() > 0) {
            lista_->setCurrentCell(0, 0);
        }
        auto* confirmar = new QPushButton(QStringLiteral("Confirmar"), this);
        confirmar->setObjectName(QStringLiteral("btnconfirmar"));
        auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
        cancelar->setObjectName(QStringLiteral("btncancelar"));
        auto* botoes = new QHBoxLayout;
        botoes->addStretch();
        for (auto* b : {confirmar, cancelar}) {
            // Without this, Qt would let Enter press one of these buttons, Cancelar included,
            // while it has the focus.
            b->setAutoDefault(false);
            botoes->addWidget(b);
        }
        auto* l = new QVBoxLayout(this);
        l->addWidget(lista_);
        l->addLayout(botoes);
        resize(720, 300);
        connect(confirmar, &QPushButton::clicked, this, [this] { confirma(); });
        connect(cancelar, &QPushButton::clicked, this, [this] { reject(); });
        connect(lista_, &QTableWidget::cellDoubleClicked, this, [this] { confirma(); });
        lista_->installEventFilter(this);
    }
    QString serie;
    QStringList de_outra_chave;
    QString sem_chave;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        // Enter in the table means the same as Confirmar. Returning true ends the event here, so
        // neither the table nor the dialog handles it again.
        if (alvo == lista_ && evento->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(evento)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                confirma();
                return true;
            }
        }
        return ui::Janela::eventFilter(alvo, evento);
    }

private:
    void confirma() {
        const int l = lista_->currentRow();
        if (l < 0) {
            return;
        }
        // The serial number is read back from column 0 of the table, so the column order set in
        // the constructor matters here.
        serie = lista_->item(l, 0)->text();
        accept();
    }
    QTableWidget* lista_;
};

}  // namespace

QString escolhe_certificado(QWidget* pai) {
    Tfrmseleciona_certificado janela(pai);
    // The two notes are independent of each other and come before exec, while the list is not yet
    // on screen.
    if (!janela.sem_chave.isEmpty()) {
        mostra_mensagem(
            QStringLiteral("As senhas dos certificados guardados não podem ser lidas nesta estação e "
                           "continuam guardadas como estão.\n%1\n\nCom a chave neste computador, instale "
                           "um certificado de novo, com a nova senha, por este programa: echo SENHA | "
                           "zentorix --instala-certificado ARQUIVO.pfx")
                .arg(janela.sem_chave));
    }
    if (!janela.de_outra_chave.isEmpty()) {
        mostra_mensagem(
            QStringLiteral("A senha destes certificados foi guardada com a chave de outra instalação "
                           "e não abre com a desta (%1):\n%2\n\nInstale cada um de novo com este "
                           "programa: echo SENHA | zentorix --instala-certificado ARQUIVO.pfx")
                .arg(arquivo_chave_segredos(), janela.de_outra_chave.join(QLatin1Char('\n'))));
    }
    // serie is read only after acceptance; a row that was merely selected before cancelling does
    // not count.
    return janela.exec() == QDialog::Accepted ? janela.serie : QString();
}

}  // namespace zx::admin
