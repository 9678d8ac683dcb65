// The filter dialog of the e-invoice management list: a WHERE text over the columns of the
// status procedure, its values handed apart as parameters.

#include "sales/botao_janela.h"
#include "sales/gerenciar_nfe.h"
#include "sales/opcoes_filtro.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "forms/udestino.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "platform/ui/janela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

namespace zx {
namespace {

// The texts go as they are into :F_ESTADO and are compared with ESTADO_CLIENTE, so each must match
// the stored form. EX, the code the NF-e uses for places abroad, stands among the 27 Brazilian
// units.
const char* const kEstados[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "EX", "GO", "MA", "MG", "MS", "MT",
                                "PA", "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

// The constructor builds one row per condition and wires the keys. While the user types, lePessoa
// and leNatureza check the codes against the database; filtra then turns the rows into a WHERE
// text and its parameters, both globals, and accepts. Text and parameters belong together: whoever
// runs the text must bind every name found in it.
class Tfrmmov_nota_fiscal_venda_gerenciar_nfe_opcao_filtro : public ui::Janela {
public:
    explicit Tfrmmov_nota_fiscal_venda_gerenciar_nfe_opcao_filtro(QWidget* pai) : ui::Janela(pai) {
        setObjectName(QStringLiteral("frmmov_nota_fiscal_venda_gerenciar_nfe_opcao_filtro"));
        setWindowTitle(QStringLiteral("Opção de Filtro das Notas Fiscais Eletrônicas..."));
        titulo_tela_atual = windowTitle();
        auto* layout = new QVBoxLayout(this);
        auto* grupo = new QGroupBox(QStringLiteral(" Opções de Filtro "), this);
        grupo->setObjectName(QStringLiteral("gbopcoes_filtro"));
        opcoes_ = new OpcoesFiltro(this, new QGridLayout(grupo));
        layout->addWidget(grupo);

        numero_ = opcoes_->caixa("cbnumero", QStringLiteral("Número"));
        // The last argument is true for the fields whose text filtra later converts with
        // toLongLong, and false for dates, names and the nature code.
        numero_inicial_ = opcoes_->edit("edtnumero_inicial", numero_, true);
        numero_final_ = opcoes_->edit("edtnumero_final", numero_, true);
        lote_ = opcoes_->caixa("cblote", QStringLiteral("Lote"));
        edtlote_ = opcoes_->edit("edtlote", lote_, true);
        emissao_ = opcoes_->caixa("cbemissao", QStringLiteral("Emissão"));
        emissao_inicial_ = opcoes_->edit("edtemissao_inicial", emissao_, false);
        emissao_final_ = opcoes_->edit("edtemissao_final", emissao_, false);
        gnre_ = opcoes_->caixa("cbgnre_gerada", QStringLiteral("GNRE Gerada"));
        estado_gnre_ = estados("cbestado_gnre_gerada", gnre_);
        sem_gnre_ = opcoes_->caixa("cbgnre_nao_gerada", QStringLiteral("GNRE Não Gerada"));
        estado_sem_gnre_ = estados("cbestado_gnre_nao_gerada", sem_gnre_);
        cliente_ = opcoes_->caixa("cbcliente", QStringLiteral("Cliente"));
        edtcliente_ = opcoes_->edit("edtcliente", cliente_, true);
        // The lambda captures this, not the widgets, so it may be given before nome_cliente_ is
        // assigned on the next line; the member is read only on the click.
        opcoes_->consulta("sbconsulta_cliente", cliente_, [this] { consultaPessoa(true); });
        nome_cliente_ = opcoes_->edit("edtnome_cliente", cliente_, false);
        transportadora_ = opcoes_->caixa("cbtransportadora", QStringLiteral("Transportadora"));
        edttransportadora_ = opcoes_->edit("edttransportadora", transportadora_, true);
        opcoes_->consulta("sbconsulta_transportadora", transportadora_, [this] { consultaPessoa(false); });
        nome_transportadora_ = opcoes_->edit("edtnome_transportadora", transportadora_, false);
        natureza_ = opcoes_->caixa("cbnatureza_operacao", QStringLiteral("Natureza de Operação"));
        edtnatureza_ = opcoes_->edit("edtnatureza_operacao", natureza_, false);
        // The mask makes text() keep its two dots even when nothing is typed: an untouched field
        // reads "..", not an empty string. That is why filtra judges this field through leNatureza
        // and not through isEmpty.
        edtnatureza_->setInputMask(QStringLiteral("9.999.99;_"));
        opcoes_->consulta("sbconsulta_natureza_operacao", natureza_, [this] { consultaNatureza(); });
        descricao_natureza_ = opcoes_->edit("edtdescricao_natureza_operacao", natureza_, false);
        // These three only show what lePessoa and leNatureza read from the database, so the name
        // on screen cannot drift from the code beside it.
        for (QLineEdit* e : {nome_cliente_, nome_transportadora_, descricao_natureza_}) {
            e->setReadOnly(true);
        }
        // Checking one GNRE box unchecks the other. The setChecked(false) fires toggled again, but
        // with on = false, so the two handlers do not call each other in a loop. filtra relies on
        // this exclusion, because both conditions use the same parameter name.
        connect(gnre_, &QCheckBox::toggled, this, [this](bool on) {
            if (on) {
                sem_gnre_->setChecked(false);
            }
        });
        connect(sem_gnre_, &QCheckBox::toggled, this, [this](bool on) {
            if (on) {
                gnre_->setChecked(false);
            }
        });
        // editingFinished comes on Enter or when the field loses the focus, not on each keystroke,
        // so the database is asked once per typed code.
        connect(edtcliente_, &QLineEdit::editingFinished, this, [this] { executa([this] { lePessoa(true); }); });
        connect(edttransportadora_, &QLineEdit::editingFinished, this, [this] { executa([this] { lePessoa(false); }); });
        connect(edtnatureza_, &QLineEdit::editingFinished, this, [this] { executa([this] { leNatureza(); }); });

        auto* botoes = new QHBoxLayout;
        const auto botao = [&](const char* nome, const QString& legenda, std::function<void()> acao) {
            botoes->addWidget(botao_janela(this, nome, legenda, std::move(acao)));
        };
        botao("btnfiltrar", QStringLiteral("Filtrar (F12)"), [this] { filtra(); });
        botao("btnlimpar", QStringLiteral("Limpar"), [this] { limpa(); });
        botao("btnsair", QStringLiteral("Sair"), [this] { reject(); });
        layout->addLayout(botoes);
        defineTecla(Qt::Key_F12, [this] { filtra(); });
        // The key acts on the field that has the focus; anywhere but the customer, carrier and
        // nature code fields it does nothing.
        defineTecla(Qt::Key_F3, [this] {
            if (focusWidget() == edtcliente_ || focusWidget() == edttransportadora_) {
                // On a new person: not on one another window handed over, nor on the lookup
                // the menu's flag would open it on.
                limpa_selecao_pessoa();
                mostra_botao_novo_consulta = false;
                abreTela(QStringLiteral("frmcad_pessoa"), this);
            } else if (focusWidget() == edtnatureza_) {
                abreTela(QStringLiteral("frmcad_natureza_operacao"), this);
            }
        });
        defineTecla(Qt::Key_F4, [this] {
            if (focusWidget() == edtcliente_) {
                consultaPessoa(true);
            } else if (focusWidget() == edttransportadora_) {
                consultaPessoa(false);
            } else if (focusWidget() == edtnatureza_) {
                consultaNatureza();
            }
        });
        // limpa drops any WHERE text and parameters left in the globals by an earlier use of the
        // dialog, not only the fields on screen.
        verificaAoMostrar({}, [this] { limpa(); });
    }

private:
    // The states' list (an empty first item: any) of the current row's condition.
    QComboBox* estados(const char* nome, QCheckBox* dono) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nome));
        c->addItem(QString());
        for (const char* uf : kEstados) {
            c->addItem(QString::fromLatin1(uf));
        }
        // The combo joins the row of the box created just before it, so in the constructor each
        // call to estados must directly follow its own caixa.
        opcoes_->adiciona(c, dono);
        return c;
    }

    void limpa() {
        // Text and values are emptied together: a value left behind would have no placeholder, and
        // a placeholder left behind would have no value.
        filtro_relatorio.clear();
        parametros_filtro_nfe.clear();
        opcoes_->limpa();
    }

    // The first condition opens with WHERE and the later ones with AND: number 10 and lot 5 give
    // "WHERE NUMERO = :F_NUMERO AND NUMERO_LOTE_NFE = :F_LOTE". Since the parts are simply joined
    // by AND, a condition containing OR must bring its own parentheses.
    void condicao(const QString& texto) {
        filtro_relatorio += (filtro_relatorio.trimmed().isEmpty() ? QStringLiteral("WHERE ") : QStringLiteral(" AND ")) + texto;
    }
    // The name is written without the colon and must equal the placeholder in the text given to
    // condicao.
    void parametro(const char* nome, const db::Value& valor) { parametros_filtro_nfe.emplace_back(nome, valor); }

    static std::optional<QDate> data(const QLineEdit* e) { return ui::leData(e->text().trimmed()); }

    // Does not return: the exception leaves filtra before accept, so the dialog is not closed as
    // accepted and the focus waits on the field to correct. Code after a call to it may therefore
    // count on the field being filled.
    void falta(QLineEdit* campo, const QString& mensagem) {
        mostra_mensagem(mensagem);
        campo->setFocus();
        throw Abort();
    }

    void filtra() {
        // Starts from nothing on each run; otherwise a second press of F12 would append its
        // conditions to those of the first.
        filtro_relatorio.clear();
        parametros_filtro_nfe.clear();
        // The initial number decides. Alone, 10 asks for invoice 10 exactly; with a final number
        // of 20 it asks for 10 to 20, both ends included.
        if (!numero_inicial_->text().trimmed().isEmpty()) {
            if (numero_final_->text().trimmed().isEmpty()) {
                condicao(QStringLiteral("NUMERO = :F_NUMERO"));
                parametro("F_NUMERO", db::Value(numero_inicial_->text().trimmed().toLongLong()));
            } else {
                condicao(QStringLiteral("NUMERO >= :F_NUMERO_INICIAL AND NUMERO <= :F_NUMERO_FINAL"));
                parametro("F_NUMERO_INICIAL", db::Value(numero_inicial_->text().trimmed().toLongLong()));
                parametro("F_NUMERO_FINAL", db::Value(numero_final_->text().trimmed().toLongLong()));
            }
        }
        if (!edtlote_->text().trimmed().isEmpty()) {
            condicao(QStringLiteral("NUMERO_LOTE_NFE = :F_LOTE"));
            parametro("F_LOTE", db::Value(edtlote_->text().trimmed().toLongLong()));
        }
        // Without an initial date there is no date condition. An initial date whose final one is
        // blank or unreadable asks for equality with that one day; with both, the two ends are
        // included.
        if (const auto de = data(emissao_inicial_)) {
            if (const auto ate = data(emissao_final_)) {
                condicao(QStringLiteral("EMISSAO >= :F_EMISSAO_INICIAL AND EMISSAO <= :F_EMISSAO_FINAL"));
                parametro("F_EMISSAO_INICIAL", db::Value(*de));
                parametro("F_EMISSAO_FINAL", db::Value(*ate));
            } else {
                condicao(QStringLiteral("EMISSAO = :F_EMISSAO"));
                parametro("F_EMISSAO", db::Value(*de));
            }
        }
        if (gnre_->isChecked() && estado_gnre_->currentIndex() > 0) {
            condicao(QStringLiteral("GNRE_GERADA = '2' AND ESTADO_CLIENTE = :F_ESTADO"));
            parametro("F_ESTADO", db::Value(estado_gnre_->currentText()));
        }
        if (sem_gnre_->isChecked() && estado_sem_gnre_->currentIndex() > 0) {
            // In SQL a null column compared with '2' gives neither true nor false, so the IS NULL
            // test is needed to bring in invoices where the mark was never set. The outer
            // parentheses keep the OR from escaping the state condition, as AND binds tighter.
            condicao(QStringLiteral("((GNRE_GERADA <> '2') OR (GNRE_GERADA IS NULL)) AND ESTADO_CLIENTE = :F_ESTADO"));
            parametro("F_ESTADO", db::Value(estado_sem_gnre_->currentText()));
        }
        // From here on the checkbox decides, and a checked box demands a code. lePessoa empties a
        // code that is unknown or lacks the role when its field is left, so the empty test covers
        // those cases too.
        if (cliente_->isChecked()) {
            if (edtcliente_->text().trimmed().isEmpty()) {
                falta(edtcliente_, QStringLiteral("Cliente não informado ou inexistente. Verifique..."));
            }
            condicao(QStringLiteral("CLIENTE = :F_CLIENTE"));
            parametro("F_CLIENTE", db::Value(edtcliente_->text().trimmed().toLongLong()));
        }
        if (transportadora_->isChecked()) {
            if (edttransportadora_->text().trimmed().isEmpty()) {
                falta(edttransportadora_, QStringLiteral("Transportadora não informado ou inexistente. Verifique..."));
            }
            condicao(QStringLiteral("TRANSPORTADORA = :F_TRANSPORTADORA"));
            parametro("F_TRANSPORTADORA", db::Value(edttransportadora_->text().trimmed().toLongLong()));
        }
        if (natureza_->isChecked()) {
            // Looks the code up again instead of testing for emptiness; an unknown code is also
            // wiped from the field by leNatureza before the message appears.
            if (!leNatureza()) {
                falta(edtnatureza_, QStringLiteral("Natureza de Operação não informada ou inexistente. Verifique..."));
            }
            condicao(QStringLiteral("NATUREZA_OPERACAO = :F_NATUREZA"));
            parametro("F_NATUREZA", db::Value(edtnatureza_->text()));
        }
        accept();
    }

    // The person of the typed code, when it has the asked role; else both fields emptied.
    void lePessoa(bool cliente) {
        QLineEdit* codigo = cliente ? edtcliente_ : edttransportadora_;
        QLineEdit* nome = cliente ? nome_cliente_ : nome_transportadora_;
        if (codigo->text().trimmed().isEmpty()) {
            nome->clear();
            return;
        }
        // Both statements put the role mark in the third column, so the reading below serves
        // customer and carrier alike; only "2" counts as having the role.
        db::Statement st(dm->Firebird, cliente ? "SELECT CADASTRO, NOME, TIPO_CLIENTE FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO"
                                               : "SELECT CADASTRO, NOME, TIPO_TRANSPORTADORA FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO");
        // The leading zero does not change the value: "0" + "15" is still 15. Text that is not a
        // number converts to 0.
        st.param("CADASTRO") = (QStringLiteral("0") + codigo->text().trimmed()).toLongLong();
        st.execute();
        const bool achou = st.next();
        // Name and role are taken out before close, since the row is no longer there to read
        // afterwards.
        const QString n = achou ? st.field(1).asString() : QString();
        const bool papel = achou && st.field(2).asString() == QLatin1String("2");
        st.close();
        if (papel) {
            nome->setText(n);
            return;
        }
        // Emptied before the message: if the message takes the focus, editingFinished can call
        // this method again, and it then stops at the empty code instead of querying twice. A code
        // with no person behind it is emptied without any message.
        codigo->clear();
        nome->clear();
        if (achou) {
            mostra_mensagem(n + (cliente ? QStringLiteral(" Não está configurado como Cliente. Verifique...")
                                         : QStringLiteral(" Não está configurado como Transportadora. Verifique...")));
        }
    }

    // Natures are kept per company, hence the two-part key. Found, the description is shown; not
    // found, both fields are emptied. The result matters to filtra, while the other callers use
    // only the effect on the fields.
    bool leNatureza() {
        const QString codigo = edtnatureza_->text();
        db::Statement st(dm->Firebird,
                         "SELECT CADASTRO, DESCRICAO FROM CAD_NATUREZA_OPERACAO WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO");
        st.param("EMPRESA") = empresa_atual;
        st.param("CADASTRO") = codigo;
        st.execute();
        const bool achou = st.next();
        const QString d = achou ? st.field(1).asString() : QString();
        st.close();
        if (achou) {
            descricao_natureza_->setText(d);
        } else {
            edtnatureza_->clear();
            descricao_natureza_->clear();
        }
        return achou;
    }

    void consultaPessoa(bool cliente) {
        consulta_clientes = cliente;
        consulta_transportadoras = !cliente;
        // The role flags are globals shared with other windows, so all of them are set here; one
        // left on by an earlier lookup would otherwise still be in force.
        consulta_fornecedores = consulta_vendedores = consulta_funcionarios = consulta_convenios = false;
        origem_dados = QStringLiteral("Servidor");
        // texto_retorno carries the current name into the lookup window. codigo_retorno is zeroed
        // so that closing the window without a choice reads as 0 below and leaves the fields as
        // they were.
        texto_retorno = (cliente ? nome_cliente_ : nome_transportadora_)->text();
        codigo_retorno = 0;
        abreTela(QStringLiteral("frmcons_pessoa"), this);
        titulo_tela_atual = windowTitle();
        if (codigo_retorno != 0) {
            (cliente ? edtcliente_ : edttransportadora_)->setText(QString::number(codigo_retorno));
            // setText does not fire editingFinished, so the check has to be called by hand; it
            // also refuses a chosen person who lacks the role.
            lePessoa(cliente);
        }
    }

    void consultaNatureza() {
        texto_retorno.clear();
        codigo_retorno = 0;
        abreTela(QStringLiteral("frmcons_natureza_operacao"), this);
        titulo_tela_atual = windowTitle();
        // Eight characters is the full width of the mask: "5.102.00" fits, and a longer text is
        // ignored rather than cut.
        if (!texto_retorno.isEmpty() && texto_retorno.size() <= 8) {
            edtnatureza_->setText(texto_retorno);
            leNatureza();
        }
    }

    // Assigned once in the constructor, before the handlers that read them are connected; they are
    // not initialised here, so nothing may use them earlier.
    OpcoesFiltro* opcoes_;
    QCheckBox *numero_, *lote_, *emissao_, *gnre_, *sem_gnre_, *cliente_, *transportadora_, *natureza_;
    QLineEdit *numero_inicial_, *numero_final_, *edtlote_, *emissao_inicial_, *emissao_final_;
    QComboBox *estado_gnre_, *estado_sem_gnre_;
    QLineEdit *edtcliente_, *nome_cliente_, *edttransportadora_, *nome_transportadora_, *edtnatureza_, *descricao_natureza_;
};

}  // namespace

void mostra_filtro_gerenciar_nfe(QWidget* parent) {
    Tfrmmov_nota_fiscal_venda_gerenciar_nfe_opcao_filtro dialogo(parent);
    // The result of exec is not passed on: the caller learns the outcome only from
    // filtro_relatorio and parametros_filtro_nfe. The dialog lives on the stack, so its widgets
    // and the lambdas tied to them end with this call.
    dialogo.exec();
}

}  // namespace zx
