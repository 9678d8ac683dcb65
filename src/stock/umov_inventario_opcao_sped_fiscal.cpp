/*
 * Turns a stored inventory into a SPED Fiscal text file. When the window appears,
 * carregaInventario reads the period and proposes the reference month; "Ok" then validates the
 * input, loads and checks the data, asks for a path and writes the file. The global
 * numero_documento works in both directions: it brings the inventory's number in and takes the
 * reason, 1 to 5, back out, or 0 when no file was made. For that reason the window works with its
 * own copy, numero_.
 */
#include "stock/umov_inventario_opcao_sped_fiscal.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/arquivos_processos.h"
#include "common/mensagens.h"
#include "common/rotinas_texto.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "platform/ui/formato.h"
#include "platform/ui/janela.h"
#include "stock/sped_inventario.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>
#include <stdexcept>
#include <vector>

namespace zx {
namespace {

namespace sped = sped_inventario;

class Tfrmmov_inventario_opcao_sped_fiscal : public ui::Janela {
public:
    // The number is copied at once because the global is overwritten later: with 0 on leaving or
    // on a failed load, with the reason on success.
    explicit Tfrmmov_inventario_opcao_sped_fiscal(QWidget* pai) : ui::Janela(pai), numero_(numero_documento) {
        setObjectName(QStringLiteral("frmmov_inventario_opcao_sped_fiscal"));
        setWindowTitle(QStringLiteral("Motivo da Geração do Inventário Físico e Financeiro..."));
        auto* grupo = new QGroupBox(QStringLiteral(" Motivo Inventário:  "), this);
        grupo->setObjectName(QStringLiteral("rgmotivo_inventario"));
        auto* g = new QVBoxLayout(grupo);
        // The order is part of the logic: motivo() returns the position plus one, so the text at
        // index 1 has to be reason 02. Moving a text would change the number written and handed
        // back.
        const QString itens[] = {
            QStringLiteral("01 - No final do período;"),
            QStringLiteral("02 - Na mudança de forma de tributação da mercadoria (ICMS);"),
            QStringLiteral("03 - Na solicitação da baixa cadastral, paralisação temporária e outras situações;"),
            QStringLiteral("04 - Na alteração de regime de pagamento - condição do contribuinte;"),
            QStringLiteral("05 - Por determinação dos fiscos.")};
        for (int k = 0; k < 5; ++k) {
            auto* r = new QRadioButton(itens[k], grupo);
            // The number is padded to two digits, giving the names rbmotivo_01 to rbmotivo_05.
            r->setObjectName(QStringLiteral("rbmotivo_%1").arg(k + 1, 2, 10, QLatin1Char('0')));
            g->addWidget(r);
            motivos_.push_back(r);
        }
        motivos_.front()->setChecked(true);
        auto* lblmes = new QLabel(QStringLiteral("Mês de Referência do Arquivo:"), this);
        edtmes_referencia_ = new QLineEdit(this);
        edtmes_referencia_->setObjectName(QStringLiteral("edtmes_referencia"));
        // The mask takes digits only and keeps the slash in the text, so the field reads like
        // "12/2023", the form btnokClick relies on when it puts a day in front.
        edtmes_referencia_->setInputMask(QStringLiteral("99/9999;_"));
        lblmes->setBuddy(edtmes_referencia_);
        btnok_ = new QPushButton(QStringLiteral("Ok"), this);
        btnok_->setObjectName(QStringLiteral("btnok"));
        auto* btnsair = new QPushButton(QStringLiteral("Sair"), this);
        btnsair->setObjectName(QStringLiteral("btnsair"));
        connect(btnok_, &QPushButton::clicked, this, [this] { executa([this] { btnokClick(); }); });
        connect(btnsair, &QPushButton::clicked, this, [this] { reject(); });
        auto* l = new QVBoxLayout(this);
        l->addWidget(grupo);
        auto* mes = new QHBoxLayout;
        mes->addWidget(lblmes);
        mes->addWidget(edtmes_referencia_);
        mes->addStretch();
        l->addLayout(mes);
        auto* botoes = new QHBoxLayout;
        botoes->addStretch();
        botoes->addWidget(btnok_);
        botoes->addWidget(btnsair);
        l->addLayout(botoes);
        titulo_tela_atual = windowTitle();
        // The load is passed as a callback instead of being called here, since it can put up a
        // message and the window is not visible yet. Its result tells whether the inventory was
        // found.
        verificaAoMostrar([this] { return carregaInventario(); }, [this] { btnok_->setFocus(); });
    }

    // Leaving without a generated file reports 0 to the caller. The test on gerado_ keeps a reason
    // already handed over from being wiped.
    void reject() override {
        if (!gerado_) {
            numero_documento = 0;
        }
        ui::Janela::reject();
    }

private:
    // Reads the period and reports whether the inventory exists. data_final_ doubles as the
    // "found" mark: it is emptied first and stays empty when there is no row.
    bool carregaInventario() {
        data_final_ = std::nullopt;
        db::Statement st(dm->Firebird, R"sql(SELECT DATA_INICIAL, DATA_FINAL FROM MOV_INVENTARIO
            WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO)sql");
        st.param("EMPRESA") = empresa_atual;
        st.param("NUMERO") = numero_;
        st.execute();
        if (st.next()) {
            data_inicial_ = st.fieldByName("DATA_INICIAL").asDate();
            data_final_ = st.fieldByName("DATA_FINAL").asDate();
        }
        st.close();
        // A missing row and a row without a valid final date are refused alike, because both the
        // proposed month and the progress text need that date.
        if (!data_final_ || !data_final_->isValid()) {
            mostra_mensagem(QStringLiteral("Nº do Inventário não Informado ou Inexistente. Verifique..."));
            numero_documento = 0;
            return false;
        }
        // The month of the final date is only a proposal; an inventory ending on 31/12/2023 shows
        // "12/2023", and the user may type another.
        edtmes_referencia_->setText(data_final_->toString(QStringLiteral("MM/yyyy")));
        return true;
    }

    // Returns 1 to 5 by the position of the checked button, or 0 when none is checked, which
    // btnokClick refuses.
    int motivo() const {
        for (size_t k = 0; k < motivos_.size(); ++k) {
            if (motivos_[k]->isChecked()) {
                return static_cast<int>(k) + 1;
            }
        }
        return 0;
    }

    // The date and time, down to the second, keep a new file from taking the name of an earlier
    // one. Inventory 15 saved on 31/12/2023 at 18:45:00 is proposed as
    // Inventario_Fisico_Financeiro_15_31122023184500.txt.
    QString arquivoPadrao() const {
        return QDir(obtem_diretorio_programa())
            .filePath(QStringLiteral("Inventario_Fisico_Financeiro_%1_%2.txt")
                          .arg(numero_)
                          .arg(QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyyhhmmss"))));
    }

    // Returns the chosen path, or an empty string when the user cancels; btnokClick takes the
    // empty string as a quiet return to the window.
    QString perguntaArquivo() {
        QFileDialog dlg(this, QStringLiteral("Salvar o Arquivo do SPED Fiscal"));
        dlg.setObjectName(QStringLiteral("dlgarquivo_sped"));
        dlg.setOption(QFileDialog::DontUseNativeDialog);
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        dlg.setNameFilter(QStringLiteral("Arquivo Texto (*.txt)"));
        // A name typed without an extension gets this one, so "estoque" is returned as
        // "estoque.txt".
        dlg.setDefaultSuffix(QStringLiteral("txt"));
        const QString padrao = arquivoPadrao();
        dlg.setDirectory(QFileInfo(padrao).absolutePath());
        dlg.selectFile(QFileInfo(padrao).fileName());
        const bool escolhido = dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty();
        titulo_tela_atual = windowTitle();
        return escolhido ? dlg.selectedFiles().constFirst() : QString();
    }

    // The steps run from the cheapest check to the writing, and each failure returns with the
    // window still open, so the user can correct and press "Ok" again. Only a written file reaches
    // accept().
    void btnokClick() {
        const int m = motivo();
        if (m == 0) {
            mostra_mensagem(QStringLiteral("Motivo de Geração do Inventário não Informado. Verifique..."));
            return;
        }
        // The month becomes a full date by adding the first day: "12/2023" gives 01/12/2023, while
        // "13/2023" or an incomplete field gives an invalid date and is refused.
        const QDate mes = QDate::fromString(QStringLiteral("01/") + edtmes_referencia_->text(),
                                            QStringLiteral("dd/MM/yyyy"));
        if (!mes.isValid()) {
            mostra_mensagem(QStringLiteral("Mês de Referência do Arquivo Inválido. Verifique..."));
            edtmes_referencia_->setFocus();
            return;
        }
        // The inventory is read at each click and not kept from the opening, so it may be gone by
        // now; the empty optional covers that case.
        const std::optional<sped::Dados> dados = sped::le_dados(dm->Firebird, empresa_atual, numero_);
        if (!dados) {
            mostra_mensagem(QStringLiteral("Nº do Inventário não Informado ou Inexistente. Verifique..."));
            return;
        }
        const sped::Opcoes opcoes{m, mes};
        // All shortcomings are gathered and shown together, one per line, and the path is not
        // asked while there is one.
        const QStringList faltas = sped::verifica(*dados, opcoes);
        if (!faltas.isEmpty()) {
            mostra_mensagem(QStringLiteral("O Arquivo do Inventário não foi Gerado. Verifique...") +
                            obtem_quebra_linha_dupla() + faltas.join(obtem_quebra_linha()) +
                            obtem_quebra_linha_dupla() +
                            QStringLiteral("Corrija a Empresa e a Contabilidade no Cadastro da Empresa, os Produtos "
                                           "no Acerto do Cadastro do Produto (SPED FISCAL), as Unidades no Cadastro "
                                           "de Unidades de Medida e as Quantidades na Alteração do Inventário."));
            return;
        }
        const QString arquivo = perguntaArquivo();
        if (arquivo.isEmpty()) {
            return;
        }
        // Dereferencing data_final_ relies on carregaInventario having succeeded, as it is the
        // only place that fills it.
        inicia_barra_progresso(0, QStringLiteral("Inventário de ") + ui::formataData(data_inicial_) +
                                      QStringLiteral(" à ") + ui::formataData(*data_final_));
        // The progress bar is closed on both paths, and before the error message, so it does not
        // remain open behind the message box. Building and writing share the block, so a
        // runtime_error from either is reported the same way.
        try {
            sped::grava_arquivo(sped::monta_arquivo(*dados, opcoes), arquivo);
            finaliza_barra_progresso();
        } catch (const std::runtime_error& e) {
            finaliza_barra_progresso();
            mostra_mensagem(QStringLiteral("O Arquivo do Inventário não foi Gravado: ") + QString::fromStdString(e.what()) +
                            QStringLiteral(". Verifique..."));
            return;
        }
        // From here on the file exists. The flag and the reason are set before accept(), so the
        // caller finds the reason: inventory 15 generated for reason 02 comes in as 15 and goes
        // out as 2.
        gerado_ = true;
        numero_documento = m;
        mostra_mensagem(QStringLiteral("Geração do Inventário Concluída. Verifique...") + obtem_quebra_linha_dupla() +
                        QStringLiteral("Diretório ==>  ") + QDir::toNativeSeparators(arquivo) +
                        obtem_quebra_linha_dupla() +
                        QStringLiteral("O arquivo traz o Inventário ( Bloco H ) para a Escrituração do mês: "
                                       "importe-o na Escrituração Fiscal Digital do período, ele sozinho não é uma "
                                       "escrituração completa para transmissão."));
        accept();
    }

    int numero_;
    QDate data_inicial_;
    // Empty until an inventory has been read, which is how a missing one is told apart.
    std::optional<QDate> data_final_;
    std::vector<QRadioButton*> motivos_;
    QLineEdit* edtmes_referencia_;
    QPushButton* btnok_;
    bool gerado_ = false;
};

}  // namespace

void registra_tela_inventario_opcao_sped_fiscal() {
    registerScreen(QStringLiteral("frmmov_inventario_opcao_sped_fiscal"),
                   QStringLiteral("Motivo da Geração do Inventário Físico e Financeiro..."),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<Tfrmmov_inventario_opcao_sped_fiscal>(pai);
                   });
}

}  // namespace zx
