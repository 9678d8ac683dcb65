/*
 * Builds a small dialog that turns one of four choices (a period, still to fall due, overdue, due
 * up to a date) into a text condition on VENCIMENTO or EMISSAO. The radio buttons and the
 * date-kind box both lead to one routine that shows and labels the date fields the choice needs.
 * Pressing the filter button checks the typed dates, puts the condition in the global
 * filtro_relatorio and accepts; a bad date stops before that global is touched. The dialog can be
 * registered under several screen names, so other title lists reuse it.
 */
#include "finance/receivables/umov_contas_receber_filtro.h"

#include "app/registro_telas.h"
#include "common/mensagens.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "platform/ui/janela.h"
#include "sales/botao_janela.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>

namespace zx {
namespace {

// The values are also positions in opcao_ and in the captions of the constructor, so the three
// must keep the same order.
enum OpcaoFiltro { kPeriodo = 0, kAVencer = 1, kVencidos = 2, kVencimentoAte = 3 };

class Tfrmmov_contas_receber_filtro : public ui::Janela {
public:
    Tfrmmov_contas_receber_filtro(QWidget* pai, const QString& tela, const QString& titulo) : ui::Janela(pai) {
        setObjectName(tela);
        setWindowTitle(titulo);
        auto* layout = new QVBoxLayout(this);
        grupo_ = new QGroupBox(QStringLiteral(" Opções de Filtro "), this);
        grupo_->setObjectName(QStringLiteral("rgopcoes_filtro"));
        auto* opcoes = new QVBoxLayout(grupo_);
        const std::array<std::pair<const char*, const char*>, 4> legendas{{
            {"rbperiodo", "( F2 ) Filtrar os Título por Período"},
            {"rba_vencer", "( F3 ) Filtrar Somente os Títulos a Vencer"},
            {"rbvencidos", "( F4 ) Filtrar Somente os Títulos Vencidos"},
            {"rbvencimento_ate", "( F5 ) Filtrar Somente os Títulos com Vencimento Até"},
        }};
        // A change of choice toggles two buttons, one off and one on; reacting to the one switched
        // on refreshes the dates once.
        for (std::size_t i = 0; i < legendas.size(); ++i) {
            opcao_[i] = new QRadioButton(QString::fromUtf8(legendas[i].second), grupo_);
            opcao_[i]->setObjectName(QString::fromLatin1(legendas[i].first));
            opcoes->addWidget(opcao_[i]);
            connect(opcao_[i], &QRadioButton::toggled, this, [this](bool on) {
                if (on) {
                    mostraDatas();
                }
            });
        }
        layout->addWidget(grupo_);

        auto* datas = new QGridLayout;
        lblfiltrar_por_ = new QLabel(QStringLiteral("Filtrar por"), this);
        cbfiltrar_por_ = new QComboBox(this);
        cbfiltrar_por_->setObjectName(QStringLiteral("cbfiltrar_por"));
        cbfiltrar_por_->addItems({QStringLiteral("Vencimento"), QStringLiteral("Emissão")});
        connect(cbfiltrar_por_, &QComboBox::currentIndexChanged, this, [this] { mostraDatas(); });
        lbldata_inicial_ = new QLabel(this);
        lbldata_inicial_->setObjectName(QStringLiteral("lbldata_inicial"));
        lbldata_final_ = new QLabel(this);
        lbldata_final_->setObjectName(QStringLiteral("lbldata_final"));
        edtdata_inicial_ = data("edtdata_inicial");
        edtdata_final_ = data("edtdata_final");
        datas->addWidget(lblfiltrar_por_, 0, 0);
        datas->addWidget(lbldata_inicial_, 0, 1);
        datas->addWidget(lbldata_final_, 0, 2);
        datas->addWidget(cbfiltrar_por_, 1, 0);
        datas->addWidget(edtdata_inicial_, 1, 1);
        datas->addWidget(edtdata_final_, 1, 2);
        layout->addLayout(datas);

        auto* botoes = new QHBoxLayout;
        botoes->addWidget(botao_janela(this, "btnfiltrar", QStringLiteral("Filtrar"), [this] { filtra(); }));
        botoes->addWidget(botao_janela(this, "btnlimpar", QStringLiteral("Limpar"), [this] { limpa(); }));
        botoes->addWidget(botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); }));
        layout->addLayout(botoes);

        defineTecla(Qt::Key_F2, [this] { escolhe(kPeriodo); });
        defineTecla(Qt::Key_F3, [this] { escolhe(kAVencer); });
        defineTecla(Qt::Key_F4, [this] { escolhe(kVencidos); });
        defineTecla(Qt::Key_F5, [this] { escolhe(kVencimentoAte); });
        // Handing limpa to the show step makes the dialog start on the period option with a blank
        // filter, whatever an earlier window left in the global.
        verificaAoMostrar({}, [this] { limpa(); });
    }

private:
    // The mask keeps its slashes in an untouched field, so its text is "//" and not empty. That is
    // why dataValida parses the text instead of testing for blank.
    QLineEdit* data(const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        e->setFixedWidth(90);
        return e;
    }

    // Falls back to the period while no button is checked, which is the state during construction.
    int opcao() const {
        for (int i = 0; i < 4; ++i) {
            if (opcao_[static_cast<std::size_t>(i)]->isChecked()) {
                return i;
            }
        }
        return kPeriodo;
    }
    // Index 1 is "Emissão", by the order in which the constructor adds the two items.
    bool porEmissao() const { return cbfiltrar_por_->currentIndex() == 1; }

    // The button is checked before the focus moves: checking it makes the date field visible, and
    // a hidden field could not take the focus.
    void escolhe(int i) {
        opcao_[static_cast<std::size_t>(i)]->setChecked(true);
        if (i == kVencimentoAte) {
            edtdata_inicial_->setFocus();
        } else {
            opcao_[static_cast<std::size_t>(i)]->setFocus();
        }
    }

    // The first date field serves two choices: start of the period, or the single limit of "Vencto
    // Até". That choice is tested before porEmissao because the hidden box keeps its last index
    // and would otherwise give the wrong caption.
    void mostraDatas() {
        const int o = opcao();
        const bool periodo = o == kPeriodo;
        lblfiltrar_por_->setVisible(periodo);
        cbfiltrar_por_->setVisible(periodo);
        lbldata_inicial_->setVisible(periodo || o == kVencimentoAte);
        edtdata_inicial_->setVisible(periodo || o == kVencimentoAte);
        lbldata_final_->setVisible(periodo);
        edtdata_final_->setVisible(periodo);
        if (o == kVencimentoAte) {
            lbldata_inicial_->setText(QStringLiteral("Vencto Até"));
        } else if (porEmissao()) {
            lbldata_inicial_->setText(QStringLiteral("Emissão Inicial"));
            lbldata_final_->setText(QStringLiteral("Emissão Final"));
        } else {
            lbldata_inicial_->setText(QStringLiteral("Vencto Inicial"));
            lbldata_final_->setText(QStringLiteral("Vencto Final"));
        }
    }

    void limpa() {
        filtro_relatorio.clear();
        edtdata_inicial_->clear();
        edtdata_final_->clear();
        cbfiltrar_por_->setCurrentIndex(0);
        opcao_[kPeriodo]->setChecked(true);
        // Called directly because setChecked emits nothing when the period was already the checked
        // option.
        mostraDatas();
        opcao_[kPeriodo]->setFocus();
    }

    // The typed date, written back dd/mm/yyyy; an invalid one stops with the message.
    QString dataValida(QLineEdit* campo, const QString& mensagem) {
        // Abort leaves filtra at this point, so the dialog stays open with the focus on the wrong
        // field and the earlier filter kept.
        const auto d = ui::leData(campo->text().trimmed());
        if (!d || !d->isValid()) {
            mostra_mensagem(mensagem);
            campo->setFocus();
            throw Abort();
        }
        return ui::formataData(*d);
    }

    // Builds the condition in a local string first. Both ends of a period are included: from day 1
    // to day 31 gives a ">=" on the first and a "<=" on the second, so titles of either day are
    // listed.
    void filtra() {
        // The day comes from the program's clock. A title due today counts as still to fall due
        // (">=") and not as overdue ("<"), so no title is in both lists.
        const QString hoje = ui::formataData(relogio().date());
        QString filtro;
        switch (opcao()) {
        case kPeriodo:
            if (porEmissao()) {
                const QString d1 = dataValida(
                    edtdata_inicial_, QStringLiteral("Data da Emissão Inicial não Informado ou Inválido. Verifique..."));
                const QString d2 = dataValida(
                    edtdata_final_, QStringLiteral("Data da Emissão Final não Informado ou Inválido. Verifique..."));
                filtro = QStringLiteral("EMISSAO >= '") + d1 + QStringLiteral("' AND EMISSAO <= '") + d2 + u'\'';
            } else {
                const QString d1 = dataValida(
                    edtdata_inicial_,
                    QStringLiteral("Data do Vencimento Inicial não Informado ou Inválido. Verifique..."));
                const QString d2 = dataValida(
                    edtdata_final_, QStringLiteral("Data do Vencimento Final não Informado ou Inválido. Verifique..."));
                filtro = QStringLiteral("VENCIMENTO >= '") + d1 + QStringLiteral("' AND VENCIMENTO <= '") + d2 + u'\'';
            }
            break;
        case kAVencer:
            filtro = QStringLiteral("VENCIMENTO >= '") + hoje + u'\'';
            break;
        case kVencidos:
            filtro = QStringLiteral("VENCIMENTO < '") + hoje + u'\'';
            break;
        // Reached by kVencimentoAte, whose limit is typed in the first date field and is itself
        // included.
        default:
            filtro = QStringLiteral("VENCIMENTO <= '") +
                     dataValida(edtdata_inicial_,
                                QStringLiteral("Data do Vencimento não Informado ou Inválido. Verifique...")) +
                     u'\'';
            break;
        }
        // Set only after each date has passed its check, then accept tells the opener that a
        // filter was chosen.
        filtro_relatorio = filtro;
        accept();
    }

    // The widgets are held by plain pointers; their Qt parents delete them with the dialog.
    QGroupBox* grupo_;
    std::array<QRadioButton*, 4> opcao_{};
    QLabel* lblfiltrar_por_;
    QComboBox* cbfiltrar_por_;
    QLabel* lbldata_inicial_;
    QLabel* lbldata_final_;
    QLineEdit* edtdata_inicial_;
    QLineEdit* edtdata_final_;
};

}  // namespace

void registra_filtro_periodo_titulos(const QString& tela, const QString& titulo) {
    // The names are captured by value because the factory runs later, when the screen is opened
    // and the caller's strings may be gone.
    registerScreen(tela, titulo, [tela, titulo](QWidget* pai) {
        return std::make_unique<Tfrmmov_contas_receber_filtro>(pai, tela, titulo);
    });
}

void registra_filtro_contas_receber() {
    registra_filtro_periodo_titulos(QStringLiteral("frmmov_contas_receber_filtro"),
                                    QStringLiteral("Filtro das Contas a Receber do Cliente"));
}

}  // namespace zx
