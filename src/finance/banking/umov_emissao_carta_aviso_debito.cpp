/*
 * Turns a due-date period, an optional customer range and an optional city into an SQL WHERE text
 * and passes it to a report library loaded at run time, which does the printing. The three code
 * rows share one path: a code that is typed or picked in the lookup goes through confere, which
 * reads it again from the database and either fills the name or empties the row. Filtrar repeats
 * that check before monta_filtros builds the text, so the filter rests on what the fields hold at
 * that moment. carregou_ tracks the library load, which is given back when the window closes.
 */
#include "finance/banking/umov_emissao_carta_aviso_debito.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/biblioteca_relatorios.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "forms/codigos_cabecalho.h"
#include "forms/estado_consulta.h"
#include "forms/udestino.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "platform/ui/janela.h"
#include "sales/botao_janela.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

namespace zx::bancario {
namespace carta_aviso {
namespace {

// Serves both as the window's object name and as the key it is registered under, so a change here
// reaches both.
const QString kTelaCartaAviso = QStringLiteral("frmmov_emissao_carta_aviso_debito");
const QString kTituloCartaAviso = QStringLiteral("Emissão da Carta de Aviso de Débito");

// A code row: the code, its name and the lookup button; people are customers only.
struct LinhaCarta {
    QLineEdit* edt = nullptr;
    QLineEdit* nome = nullptr;
    QToolButton* sb = nullptr;
    // Chooses the table le reads, the screens F3 and F4 open, and whether confere asks for a
    // customer; false means a city row.
    bool pessoa = true;
};

// What the checks read from the fields: the filter text is made of these numbers and dates only.
struct FiltroCarta {
    QDate de, ate;
    // An optional without a value means its checkbox was not ticked, and monta_filtros then leaves
    // that condition out. The pair is the first and last customer code with both ends included: 10
    // and 20 take in customers 10 and 20 themselves.
    std::optional<std::pair<int, int>> clientes;
    std::optional<int> cidade;
};

class Tfrmmov_emissao_carta_aviso_debito : public ui::Janela {
public:
    explicit Tfrmmov_emissao_carta_aviso_debito(QWidget* pai) : ui::Janela(pai) {
        setObjectName(kTelaCartaAviso);
        setWindowTitle(kTituloCartaAviso);
        titulo_tela_atual = kTituloCartaAviso;
        carrega_dados_sessao();
        // Has to come before the privilege check, whose callback is btnlimparClick: that method
        // touches widgets and rows that are null until monta has built them.
        monta();
        defineTecla(Qt::Key_F2, [this] {
            abreTela(QStringLiteral("frmcons_produto_individual"), this);
            restaura_tela(dm->Firebird, *this);
        });
        exige_privilegio_tela(dm->Firebird, *this, [this] { btnlimparClick(); });
    }

    // Covers a window deleted without passing through done. After a normal close carregou_ is
    // already false and the call does nothing.
    ~Tfrmmov_emissao_carta_aviso_debito() override { libera(); }

    void done(int resultado) override {
        libera();
        ui::Janela::done(resultado);
    }

private:
    // The flag goes down before the library is released, so done followed by the destructor
    // releases one load once.
    void libera() {
        if (carregou_) {
            carregou_ = false;
            libera_dll_relatorios();
        }
    }

    QLineEdit* campo(QWidget* pai, const char* nome, int largura, bool leitura = false) {
        QLineEdit* e = campo_janela(pai, nome, leitura);
        e->setFixedWidth(largura);
        // Disabling takes a display box out of the Tab order, so the focus moves from one code to
        // the next. setText still works on it, which is how the name gets there.
        if (leitura) {
            e->setEnabled(false);
        }
        return e;
    }

    QToolButton* botaoConsulta(QWidget* pai, const char* nome) {
        auto* b = new QToolButton(pai);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(QStringLiteral("..."));
        b->setToolTip(QStringLiteral("Consulta"));
        b->setAutoRaise(true);
        // Without focus of its own the button leaves the cursor in the code box, so a click does
        // not first set off editingFinished and its check of a half-typed code.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    }

    // Builds one row in grid column 1, leaving column 0 to the filter's checkbox. The caller must
    // store the result in linhas_, because the signals connected here find their row by searching
    // that array and use the result directly.
    LinhaCarta linha(QWidget* pai, QGridLayout* g, int l, const char* sb, const char* edt,
                     const char* nome, bool pessoa) {
        LinhaCarta r{campo(pai, edt, 70), campo(pai, nome, 320, true), botaoConsulta(pai, sb),
                     pessoa};
        r.edt->setAlignment(Qt::AlignRight);
        auto* h = new QHBoxLayout;
        h->addWidget(r.sb);
        h->addWidget(r.edt);
        h->addWidget(r.nome);
        h->addStretch();
        g->addLayout(h, l, 1);
        r.edt->installEventFilter(this);
        mantem_somente_digitos(r.edt);
        // The lambdas keep the edit pointer and look the row up when they run: r is a local copied
        // out on return, so a reference to it would dangle, while the widget lives as long as the
        // window.
        QLineEdit* e = r.edt;
        connect(r.sb, &QToolButton::clicked, this,
                [this, e] { executa([this, e] { consulta(*achaLinha(e)); }); });
        connect(r.edt, &QLineEdit::editingFinished, this,
                [this, e] { executa([this, e] { sai(*achaLinha(e)); }); });
        return r;
    }

    void monta() {
        auto* layout = new QVBoxLayout(this);
        auto* gbopcao = new QGroupBox(QStringLiteral(" Opções de Filtro "), this);
        gbopcao->setObjectName(QStringLiteral("gbopcao_filtro"));
        auto* g = new QGridLayout(gbopcao);

        cbfiltrar_data_ = new QCheckBox(QStringLiteral("Data do Vencimento"), gbopcao);
        cbfiltrar_data_->setObjectName(QStringLiteral("cbfiltrar_data"));
        // Ticked and locked because the period is not optional: valida_filtros demands both dates
        // without asking this box.
        cbfiltrar_data_->setChecked(true);
        cbfiltrar_data_->setEnabled(false);
        edtvencimento_inicial_ = campo(gbopcao, "edtvencimento_inicial", 90);
        edtvencimento_final_ = campo(gbopcao, "edtvencimento_final", 90);
        auto* datas = new QHBoxLayout;
        datas->addWidget(edtvencimento_inicial_);
        datas->addWidget(new QLabel(QStringLiteral("à"), gbopcao));
        datas->addWidget(edtvencimento_final_);
        datas->addStretch();
        g->addWidget(cbfiltrar_data_, 0, 0);
        g->addLayout(datas, 0, 1);

        cbfiltrar_cliente_ = new QCheckBox(QStringLiteral("Cliente"), gbopcao);
        cbfiltrar_cliente_->setObjectName(QStringLiteral("cbfiltrar_cliente"));
        g->addWidget(cbfiltrar_cliente_, 1, 0);
        // The position in linhas_ carries meaning: 0 and 1 are the ends of the customer range and
        // 2 is the city. mostraLinhas and valida_filtros are given or use these numbers, so a new
        // row must not shift them.
        linhas_[0] = linha(gbopcao, g, 1, "sbcliente_inicial", "edtcliente_inicial",
                           "edtnome_cliente_inicial", true);
        linhas_[1] = linha(gbopcao, g, 2, "sbcliente_final", "edtcliente_final",
                           "edtnome_cliente_final", true);
        cbfiltrar_cidade_ = new QCheckBox(QStringLiteral("Cidade"), gbopcao);
        cbfiltrar_cidade_->setObjectName(QStringLiteral("cbfiltrar_cidade"));
        g->addWidget(cbfiltrar_cidade_, 3, 0);
        linhas_[2] = linha(gbopcao, g, 3, "sbcidade", "edtcidade", "edtnome_cidade", false);
        layout->addWidget(gbopcao);
        // Connected to clicked and not to toggled, so the setChecked calls in btnlimparClick do
        // not run these handlers and move the focus.
        connect(cbfiltrar_cliente_, &QCheckBox::clicked, this,
                [this] { cbfiltrar_clienteClick(); });
        connect(cbfiltrar_cidade_, &QCheckBox::clicked, this, [this] { cbfiltrar_cidadeClick(); });

        auto* opcoes = new QHBoxLayout;
        auto* gblistar = new QGroupBox(QStringLiteral(" Listar "), this);
        gblistar->setObjectName(QStringLiteral("gbfiltrar"));
        cbnao_listar_valores_ = new QCheckBox(QStringLiteral("Não Listar Valores"), gblistar);
        cbnao_listar_valores_->setObjectName(QStringLiteral("cbnao_listar_valores"));
        (new QVBoxLayout(gblistar))->addWidget(cbnao_listar_valores_);
        auto* gbagrupar = new QGroupBox(QStringLiteral(" Agrupar por "), this);
        gbagrupar->setObjectName(QStringLiteral("gbagrupar"));
        auto* gbordenar = new QGroupBox(QStringLiteral(" Ordem "), this);
        gbordenar->setObjectName(QStringLiteral("gbordenar"));
        cbordem_numerica_ = new QCheckBox(QStringLiteral("Numérica"), gbordenar);
        cbordem_numerica_->setObjectName(QStringLiteral("cbordem_numerica"));
        cbordem_alfabetica_ = new QCheckBox(QStringLiteral("Alfabética"), gbordenar);
        cbordem_alfabetica_->setObjectName(QStringLiteral("cbordem_alfabetica"));
        auto* lo = new QVBoxLayout(gbordenar);
        lo->addWidget(cbordem_numerica_);
        lo->addWidget(cbordem_alfabetica_);
        // Ticking one order unticks the other; unticking ticks nothing.
        connect(cbordem_numerica_, &QCheckBox::clicked, this, [this](bool marcado) {
            if (marcado) {
                cbordem_alfabetica_->setChecked(false);
            }
        });
        connect(cbordem_alfabetica_, &QCheckBox::clicked, this, [this](bool marcado) {
            if (marcado) {
                cbordem_numerica_->setChecked(false);
            }
        });
        opcoes->addWidget(gblistar);
        opcoes->addWidget(gbagrupar);
        opcoes->addWidget(gbordenar);
        layout->addLayout(opcoes);

        auto* botoes = new QHBoxLayout;
        botoes->addStretch();
        btnlimpar_ =
            botao_janela(this, "btnlimpar", QStringLiteral("Limpar"), [this] { btnlimparClick(); });
        btnfiltrar_ = botao_janela(this, "btnfiltrar", QStringLiteral("Filtrar"),
                                   [this] { btnfiltrarClick(); });
        botoes->addWidget(btnlimpar_);
        botoes->addWidget(btnfiltrar_);
        botoes->addWidget(
            botao_janela(this, "btnSair", QStringLiteral("Sair"), [this] { reject(); }));
        layout->addLayout(botoes);
    }

    // The pointer goes into a fixed array and stays good while the window lives. Null for any
    // other object is an expected answer, which eventFilter uses to leave foreign events alone.
    LinhaCarta* achaLinha(const QObject* edt) {
        for (LinhaCarta& l : linhas_) {
            if (l.edt == edt) {
                return &l;
            }
        }
        return nullptr;
    }

    // Both ends are included: 0 to 1 is the customer range, 2 to 2 the city, 0 to 2 the three rows
    // together. Hiding a row does not empty it.
    void mostraLinhas(int de, int ate, bool visivel) {
        for (int i = de; i <= ate; ++i) {
            for (QWidget* w :
                 {static_cast<QWidget*>(linhas_[i].sb), static_cast<QWidget*>(linhas_[i].edt),
                  static_cast<QWidget*>(linhas_[i].nome)}) {
                w->setVisible(visivel);
            }
        }
    }

    // Unticking keeps the codes in the hidden rows; they stay out of the filter because
    // valida_filtros looks at the checkbox first. The focus is set after the rows are shown, since
    // a hidden widget cannot take it.
    void cbfiltrar_clienteClick() {
        mostraLinhas(0, 1, cbfiltrar_cliente_->isChecked());
        if (cbfiltrar_cliente_->isChecked()) {
            linhas_[0].edt->setFocus();
        }
    }

    void cbfiltrar_cidadeClick() {
        mostraLinhas(2, 2, cbfiltrar_cidade_->isChecked());
        if (cbfiltrar_cidade_->isChecked()) {
            linhas_[2].edt->setFocus();
        }
    }

    bool eventFilter(QObject* alvo, QEvent* evento) override {
        // The row is looked up for key presses only; with null the event goes straight on to the
        // base class.
        LinhaCarta* l = evento->type() == QEvent::KeyPress ? achaLinha(alvo) : nullptr;
        if (l) {
            auto* k = static_cast<QKeyEvent*>(evento);
            if (k->key() == Qt::Key_F3) {
                executa([this, l] {
                    abreTela(l->pessoa ? QStringLiteral("frmcad_pessoa")
                                       : QStringLiteral("frmcad_cidade"),
                             this);
                    restaura_tela(dm->Firebird, *this);
                });
                return true;
            }
            if (k->key() == Qt::Key_F4) {
                executa([this, l] { consulta(*l); });
                return true;
            }
            // Only keys without a modifier are put to the digit test, so a combination such as
            // Ctrl+C still reaches the box. Returning true swallows the key.
            if (k->modifiers() == Qt::NoModifier && recusa_tecla_numerica(k)) {
                return true;
            }
        }
        return ui::Janela::eventFilter(alvo, evento);
    }

    struct Registro {
        QString nome;
        QString tipo_cliente;
    };
    // qrycliente / qrycidade: the row of that code, if any.
    static std::optional<Registro> le(const LinhaCarta& l, int codigo) {
        // One of two fixed texts is chosen by the row's kind, and the code goes in as a bound
        // parameter.
        db::Statement st(
            dm->Firebird,
            l.pessoa
                ? "SELECT CADASTRO, NOME, TIPO_CLIENTE FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO"
                : "SELECT CADASTRO, NOME FROM CAD_CIDADE WHERE CADASTRO = :CADASTRO");
        st.param("CADASTRO") = codigo;
        st.execute();
        if (!st.next()) {
            return std::nullopt;
        }
        // Fields are read by position, counted from zero: 1 is NOME and 2 is TIPO_CLIENTE. The
        // city query has no third column, hence the empty string, so a change to either SELECT
        // list must keep these positions.
        return Registro{st.field(1).asString(), l.pessoa ? st.field(2).asString() : QString()};
    }

    static void limpa(LinhaCarta& l) {
        l.edt->clear();
        l.nome->clear();
    }

    // The code the field holds now, read again: the number it stands for, or none (fields
    // emptied). A person who is not a customer is refused, by name when `avisa`.
    std::optional<int> confere(LinhaCarta& l, bool avisa) {
        bool ok = false;
        // The leading zero makes an empty box read as 0 instead of a failed conversion: "" gives
        // 0, "0042" becomes "00042" and gives 42. Letters or a number too large for int leave ok
        // false, and neither case nor 0 reaches the database.
        const int codigo = (QStringLiteral("0") + l.edt->text().trimmed()).toInt(&ok);
        const std::optional<Registro> r = ok && codigo > 0 ? le(l, codigo) : std::nullopt;
        // An unknown code and a person whose type is not "2" are both refused here. The message is
        // shown for type "1" alone; the other refusals just empty the row.
        if (!r || (l.pessoa && r->tipo_cliente != QLatin1String("2"))) {
            if (r && avisa && r->tipo_cliente == QLatin1String("1")) {
                mostra_mensagem(r->nome +
                                QStringLiteral(" não está configurado como Cliente. Verifique..."));
            }
            limpa(l);
            return std::nullopt;
        }
        // Writes back the plain number, so "0042" shows as 42. setText does not emit
        // editingFinished, so this starts no second check.
        l.edt->setText(QString::number(codigo));
        l.nome->setText(r->nome);
        return codigo;
    }

    // An emptied code box counts as no choice: the leftover name goes and the database is not
    // asked.
    void sai(LinhaCarta& l) {
        if (l.edt->text().trimmed().isEmpty()) {
            l.nome->clear();
            return;
        }
        confere(l, true);
    }

    void consulta(LinhaCarta& l) {
        if (l.pessoa) {
            forms::define_filtro_pessoa(forms::Clientes);
        }
        texto_retorno = l.nome->text();
        // Zeroed before the lookup opens, so closing it without a choice leaves 0 here and the row
        // keeps what it had. A chosen code goes through the same check as a typed one.
        codigo_retorno = 0;
        abreTela(l.pessoa ? QStringLiteral("frmcons_pessoa") : QStringLiteral("frmcons_cidade"),
                 this);
        restaura_tela(dm->Firebird, *this);
        if (codigo_retorno > 0) {
            l.edt->setText(QString::number(codigo_retorno));
            confere(l, true);
        }
    }

    // Also the callback of the privilege check in the constructor. setChecked does not emit
    // clicked, so the rows are hidden and both order boxes are set by hand. The dates end up
    // empty, so a period has to be typed before each print that follows.
    void btnlimparClick() {
        cbfiltrar_cliente_->setChecked(false);
        cbfiltrar_cidade_->setChecked(false);
        mostraLinhas(0, 2, false);
        cbordem_alfabetica_->setChecked(true);
        cbordem_numerica_->setChecked(false);
        edtvencimento_inicial_->clear();
        edtvencimento_final_->clear();
        for (LinhaCarta& l : linhas_) {
            limpa(l);
        }
        edtvencimento_inicial_->setFocus();
    }

    // The throw ends the whole click, not just the check at hand. Since it never returns, callers
    // may dereference their optional right after the test that leads here.
    [[noreturn]] static void recusa(const QString& texto, QWidget* campo) {
        mostra_mensagem(texto);
        campo->setFocus();
        throw Abort();
    }

    // Checks run from the dates down to the city and stop at the first refusal, with the focus in
    // the field at fault. confere is called with avisa false because recusa shows a message of its
    // own; a code that fails is also emptied on the way.
    FiltroCarta valida_filtros() {
        FiltroCarta f;
        const QString data =
            QStringLiteral("Data do Vencimento não Informado ou Inválido. Verifique...");
        const auto de = ui::leData(edtvencimento_inicial_->text());
        if (!de) {
            recusa(data, edtvencimento_inicial_);
        }
        const auto ate = ui::leData(edtvencimento_final_->text());
        if (!ate) {
            recusa(data, edtvencimento_final_);
        }
        f.de = *de;
        f.ate = *ate;
        if (cbfiltrar_cliente_->isChecked()) {
            const auto inicial = confere(linhas_[0], false);
            if (!inicial) {
                recusa(QStringLiteral(
                           "Cliente Inicial não Informado. Preencha o Campo para Continuar..."),
                       linhas_[0].edt);
            }
            const auto final_ = confere(linhas_[1], false);
            if (!final_) {
                recusa(QStringLiteral(
                           "Cliente Final não Informado. Preencha o Campo para Continuar..."),
                       linhas_[1].edt);
            }
            f.clientes = std::make_pair(*inicial, *final_);
        }
        if (cbfiltrar_cidade_->isChecked()) {
            f.cidade = confere(linhas_[2], false);
            if (!f.cidade) {
                recusa(QStringLiteral(
                           "Cidade do Cliente não Informado. Preencha o Campo para Continuar..."),
                       linhas_[2].edt);
            }
        }
        return f;
    }

    // The library's filter over R and CL, written only from what the checks read as numbers
    // and dates: nothing typed reaches it as text.
    static QString monta_filtros(const FiltroCarta& f) {
        const auto data = [](const QDate& d) {
            return formata_data_mes_dia_ano(ui::formataData(d));
        };
        // Company 1, customers 10 to 20 and city 5 give "R.EMPRESA = 1", "R.CLIENTE BETWEEN 10 AND
        // 20" and "CL.CIDADE = 5", joined by AND around the fixed balance, flag and period
        // conditions. Added pieces start with a space, without which they would run into the text
        // before them.
        QString filtro =
            QStringLiteral(" WHERE R.EMPRESA = ") + QString::number(empresa_atual) +
            QStringLiteral("  AND R.SALDO > 0  AND CL.CLI_NAO_IMPRIMIR_CARTA_DEBITO = '1'") +
            QStringLiteral("  AND R.VENCIMENTO BETWEEN '") + data(f.de) +
            QStringLiteral("' AND '") + data(f.ate) + QStringLiteral("'");
        if (f.clientes) {
            filtro += QStringLiteral("  AND R.CLIENTE BETWEEN ") +
                      QString::number(f.clientes->first) + QStringLiteral(" AND ") +
                      QString::number(f.clientes->second);
        }
        if (f.cidade) {
            filtro += QStringLiteral("  AND CL.CIDADE = ") + QString::number(*f.cidade);
        }
        return filtro;
    }

    void btnfiltrarClick() {
        btnfiltrar_->setEnabled(false);
        // The destructor enables the button again on each way out: the early returns, the Abort
        // thrown by valida_filtros and the normal end.
        struct Reabilita {
            QPushButton* b;
            ~Reabilita() { b->setEnabled(true); }
        } reabilita{btnfiltrar_};
        // Loaded again at every print: a library replaced meanwhile is the one used.
        libera_dll_relatorios();
        carrega_dll_relatorios();
        // Set before the fields are checked, so a load followed by a refused filter is still given
        // back when the window closes.
        carregou_ = true;
        const FiltroCarta f = valida_filtros();
        filtro_relatorio = monta_filtros(f);
        // With neither order ticked, which the boxes allow, the word is still "Alfabética".
        ordem_consulta = cbordem_numerica_->isChecked() ? QStringLiteral("Numérica")
                                                        : QStringLiteral("Alfabética");
        // Tested after the fields, so a wrong date or code is reported even when there is no
        // library handle.
        if (!handle_dll_impressao) {
            return;
        }
        const char* nome = cbnao_listar_valores_->isChecked()
                               ? "imprime_carta_aviso_debito_sem_valores"
                               : "imprime_carta_aviso_debito";
        // Both entry points are called through this one type, so they must keep the same three
        // arguments: company, filter and order.
        auto* rotina = reinterpret_cast<imprime_carta_aviso_debito_t*>(rotina_dll_relatorios(nome));
        if (!rotina) {
            return;
        }
        // The named byte arrays keep the UTF-8 text alive during the call. The pointers taken from
        // them end with this method, so they must not be kept beyond it.
        const QByteArray filtro = filtro_relatorio.toUtf8();
        const QByteArray ordem = ordem_consulta.toUtf8();
        rotina(empresa_atual, filtro.constData(), ordem.constData());
        titulo_tela_atual = kTituloCartaAviso;
    }

    QCheckBox* cbfiltrar_data_ = nullptr;
    QCheckBox* cbfiltrar_cliente_ = nullptr;
    QCheckBox* cbfiltrar_cidade_ = nullptr;
    QCheckBox* cbnao_listar_valores_ = nullptr;
    QCheckBox* cbordem_numerica_ = nullptr;
    QCheckBox* cbordem_alfabetica_ = nullptr;
    QLineEdit* edtvencimento_inicial_ = nullptr;
    QLineEdit* edtvencimento_final_ = nullptr;
    LinhaCarta linhas_[3];  // first customer, last customer, city
    QPushButton* btnlimpar_ = nullptr;
    QPushButton* btnfiltrar_ = nullptr;
    bool carregou_ = false;
};

}  // namespace
}  // namespace carta_aviso

void registra_tela_emissao_carta_aviso_debito() {
    registerScreen(
        carta_aviso::kTelaCartaAviso, carta_aviso::kTituloCartaAviso,
        [](QWidget* pai) -> std::unique_ptr<QDialog> {
            return std::make_unique<carta_aviso::Tfrmmov_emissao_carta_aviso_debito>(pai);
        });
}

}  // namespace zx::bancario
