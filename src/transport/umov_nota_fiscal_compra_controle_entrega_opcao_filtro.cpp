/*
 * Runs the modal dialog that turns ticked filter boxes into SQL conditions, bound parameters and
 * lines for the printed filter block, appended to the caller's FiltroEntrega. Ticking a box clears
 * its fields and moves the focus to the first; a code typed or picked in a lookup goes through
 * sai(), which fetches its name or empties the pair. filtra() first runs valida(), which aborts on
 * the first ticked box lacking a value, and then writes to the shared filter. Leaving by "Sair"
 * therefore returns the filter as it came in. The lookup screens answer through the globals
 * texto_retorno and codigo_retorno.
 */
#include "transport/umov_nota_fiscal_compra_controle_entrega_opcao_filtro.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "forms/codigos_cabecalho.h"
#include "forms/estado_consulta.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/janela.h"
#include "sales/botao_janela.h"
#include "sales/opcoes_filtro.h"

#include <QPushButton>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

namespace zx::transporte {

// The three columns grow together, so line n of one belongs to line n of the others. A call with
// "Cidade ==>", " " and "12 - Curitiba" ends one more line in each string; adding to one alone
// would shift the printed block.
void FiltroEntrega::linha(const QString& rotulo, const QString& complemento, const QString& valor) {
    rotulos += rotulo + QLatin1Char('\r');
    complementos += complemento + QLatin1Char('\r');
    valores += valor + QLatin1Char('\r');
}

namespace {

// A condition with a code, its name and a lookup.
enum class Tipo { Destinatario, Transportadora, Cidade, Estado };

// The widgets of one code condition. codigo() captures a reference to the struct in its signal
// handlers, so an instance has to stay at the same address while the dialog lives; the four used
// here are dialog members.
struct LinhaCodigo {
    Tipo tipo;
    QCheckBox* caixa = nullptr;
    QLineEdit* codigo = nullptr;
    QLineEdit* nome = nullptr;
};

// The filter is held by reference and written in filtra(), so the caller's object must outlive the
// dialog.
class Tfrmmov_nota_fiscal_compra_controle_entrega_opcao_filtro : public ui::Janela {
public:
    Tfrmmov_nota_fiscal_compra_controle_entrega_opcao_filtro(QWidget* pai, FiltroEntrega& filtro)
        : ui::Janela(pai), filtro_(filtro) {
        setObjectName(QStringLiteral("frmmov_nota_fiscal_compra_controle_entrega_opcao_filtro"));
        setWindowTitle(QStringLiteral("Opção de Filtro das Notas Fiscais Eletrônicas..."));
        auto* layout = new QVBoxLayout(this);
        auto* grupo = new QGroupBox(QStringLiteral(" Opções de Filtro "), this);
        grupo->setObjectName(QStringLiteral("gbopcoes_filtro"));
        opcoes_ = new OpcoesFiltro(this, new QGridLayout(grupo));
        layout->addWidget(grupo);

        cbnumero_ = caixa("cbnumero_nota_fiscal", QStringLiteral("Número/Série da Nota Fiscal"));
        edtnumero_ = opcoes_->edit("edtnumero_nota_fiscal", cbnumero_, true);
        auto* barra = new QLabel(QStringLiteral("/"), this);
        opcoes_->adiciona(barra, cbnumero_);
        edtserie_ = opcoes_->edit("edtserie_nota_fiscal", cbnumero_, false);
        edtserie_->setMaxLength(10);
        cbcarregamento_ = caixa("cbcarregamento", QStringLiteral("Número do Carregamento"));
        edtcarregamento_ = opcoes_->edit("edtcarregamento", cbcarregamento_, true);
        codigo(destinatario_, Tipo::Destinatario, "destinatario", QStringLiteral("Destinatário"));
        codigo(transportadora_, Tipo::Transportadora, "transportadora",
               QStringLiteral("Transportadora"));
        cbcep_ = caixa("cbfaixa_cep", QStringLiteral("Faixa de CEP"));
        edtcep_inicial_ = opcoes_->edit("edtcep_inicial", cbcep_, false);
        edtcep_final_ = opcoes_->edit("edtcep_final", cbcep_, false);
        for (QLineEdit* e : {edtcep_inicial_, edtcep_final_}) {
            // The mask keeps its separators even when nothing is typed, so text() of an untouched
            // field is ".-" and not empty. valida() therefore looks at the digits.
            e->setInputMask(QStringLiteral("99.999-999;_"));
        }
        codigo(cidade_, Tipo::Cidade, "cidade", QStringLiteral("Cidade"));
        codigo(estado_, Tipo::Estado, "estado", QStringLiteral("Estado do Cliente"));
        estado_.codigo->setMaxLength(2);

        auto* botoes = new QHBoxLayout;
        botoes->addWidget(botao_janela(this, "btnfiltrar", QStringLiteral("Filtrar (F12)"),
                                       [this] { filtra(); }));
        botoes->addWidget(
            botao_janela(this, "btnlimpar", QStringLiteral("Limpar"), [this] { limpaMarcadas(); }));
        botoes->addWidget(
            botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); }));
        layout->addLayout(botoes);
        defineTecla(Qt::Key_F12, [this] { filtra(); });
        // F3 and F4 act on the code field that has the focus; elsewhere linhaFocada() returns null
        // and the key does nothing.
        defineTecla(Qt::Key_F3, [this] {
            if (LinhaCodigo* l = linhaFocada()) {
                abreCadastro(*l);
            }
        });
        defineTecla(Qt::Key_F4, [this] {
            if (LinhaCodigo* l = linhaFocada()) {
                consulta(*l);
            }
        });
        verificaAoMostrar({}, [this] { opcoes_->limpa(); });
    }

private:
    // Checking a box starts its condition afresh.
    QCheckBox* caixa(const char* nome, const QString& legenda) {
        QCheckBox* c = opcoes_->caixa(nome, legenda);
        // The fields are looked up when the box is toggled and not here, because the callers
        // create them after this method returns. Nothing here reacts to unticking: valida() and
        // filtra() look at the box first, so leftover text has no effect.
        connect(c, &QCheckBox::toggled, this, [this, c](bool on) {
            if (on) {
                limpaCampos(c);
                if (!opcoes_->campos(c).empty()) {
                    opcoes_->campos(c).front()->setFocus();
                }
            }
        });
        return c;
    }

    // Builds one code row from its key: "cidade" gives the object names cbcidade, edtcidade,
    // edtnome_cidade and sbcidade. The name field is there for sai() to fill, so it is read only
    // and out of the tab order.
    void codigo(LinhaCodigo& l, Tipo tipo, const char* chave, const QString& legenda) {
        const std::string k(chave);
        l.tipo = tipo;
        l.caixa = caixa(("cb" + k).c_str(), legenda);
        // The state is typed as its two letters, the others as numbers.
        l.codigo = opcoes_->edit(("edt" + k).c_str(), l.caixa, tipo != Tipo::Estado);
        l.nome = opcoes_->edit(("edtnome_" + k).c_str(), l.caixa, false);
        l.nome->setReadOnly(true);
        l.nome->setFocusPolicy(Qt::NoFocus);
        opcoes_->consulta(("sb" + k).c_str(), l.caixa, [this, &l] { consulta(l); });
        connect(l.codigo, &QLineEdit::editingFinished, this,
                [this, &l] { executa([this, &l] { sai(l); }); });
    }

    // Finds the row by its code field; the name fields cannot take the focus, so they need no
    // test.
    LinhaCodigo* linhaFocada() {
        for (LinhaCodigo* l : {&destinatario_, &transportadora_, &cidade_, &estado_}) {
            if (focusWidget() == l->codigo) {
                return l;
            }
        }
        return nullptr;
    }

    // Empties the line edits tied to the box, the name field of a code row included; a widget of
    // another kind fails the cast and is skipped.
    void limpaCampos(QCheckBox* c) {
        for (QWidget* w : opcoes_->campos(c)) {
            if (auto* e = qobject_cast<QLineEdit*>(w)) {
                e->clear();
            }
        }
    }

    // The boxes stay ticked: the values are emptied for retyping and the choice of conditions is
    // left alone. The names need no sai() because limpaCampos() empties them as well.
    void limpaMarcadas() {
        for (QCheckBox* c : {cbnumero_, cbcarregamento_, destinatario_.caixa, transportadora_.caixa,
                             cbcep_, cidade_.caixa, estado_.caixa}) {
            if (c->isChecked()) {
                limpaCampos(c);
            }
        }
    }

    // The name of the code typed; an unknown code, or a person without the role, empties both.
    void sai(LinhaCodigo& l) {
        const QString texto = l.codigo->text().trimmed();
        if (texto.isEmpty()) {
            l.nome->clear();
            return;
        }
        // Stays empty when nothing was found or the person lacks the role. refusal is filled in
        // the second case alone, so an unknown code is cleared without a message.
        std::optional<QString> nome;
        QString refusal;
        if (l.tipo == Tipo::Estado) {
            db::Statement st(
                dm->Firebird,
                "SELECT NOME_ESTADO FROM CAD_ALIQUOTA_ICMS_ESTADO WHERE ESTADO = :ESTADO");
            // The state is looked up in capitals and the field is rewritten the same way on
            // success: "pr" becomes "PR".
            st.param("ESTADO") = texto.toUpper();
            st.execute();
            if (st.next()) {
                nome = st.field(0).asString();
                l.codigo->setText(texto.toUpper());
            }
        } else if (l.tipo == Tipo::Cidade) {
            db::Statement st(dm->Firebird,
                             "SELECT NOME FROM CAD_CIDADE WHERE CADASTRO = :CADASTRO");
            // Text that is not a number converts to 0 and is searched as code 0.
            st.param("CADASTRO") = texto.toLongLong();
            st.execute();
            if (st.next()) {
                nome = st.field(0).asString();
            }
        } else {
            // Recipient and carrier share CAD_PESSOA and differ in the role column read as field
            // 1, where "2" grants the role. A person with another value is found but refused, and
            // the message starts with that person's name.
            const bool cliente = l.tipo == Tipo::Destinatario;
            db::Statement st(
                dm->Firebird,
                cliente ? "SELECT NOME, TIPO_CLIENTE FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO"
                        : "SELECT NOME, TIPO_TRANSPORTADORA FROM CAD_PESSOA WHERE CADASTRO = "
                          ":CADASTRO");
            st.param("CADASTRO") = texto.toLongLong();
            st.execute();
            if (st.next()) {
                if (st.field(1).asString() == QLatin1String("2")) {
                    nome = st.field(0).asString();
                } else {
                    refusal =
                        st.field(0).asString() +
                        (cliente
                             ? QStringLiteral(
                                   " Não está configurado como Cliente/Destinatário. Verifique...")
                             : QStringLiteral(
                                   " Não está configurado como Transportadora. Verifique..."));
                }
            }
        }
        if (nome) {
            l.nome->setText(*nome);
            return;
        }
        // Both fields are emptied before the message is shown. Should a focus change during the
        // message raise editingFinished again, sai() finds an empty code and returns at the top
        // instead of refusing twice.
        l.codigo->clear();
        l.nome->clear();
        if (!refusal.isEmpty()) {
            mostra_mensagem(refusal);
        }
    }

    // Both kinds of person are kept in one register, so they open the same screen.
    void abreCadastro(LinhaCodigo& l) {
        switch (l.tipo) {
            case Tipo::Destinatario:
            case Tipo::Transportadora:
                cliente_selecionado = 0;
                abreTela(QStringLiteral("frmcad_pessoa"), this);
                break;
            case Tipo::Cidade:
                abreTela(QStringLiteral("frmcad_cidade"), this);
                break;
            case Tipo::Estado:
                abreTela(QStringLiteral("frmcad_aliquota_icms_estado"), this);
                break;
        }
    }

    void consulta(LinhaCodigo& l) {
        // The lookup screens talk through globals: the name now shown goes out as the search text,
        // and codigo_retorno starts at 0 so that a lookup closed without a choice can be told from
        // a code picked.
        texto_retorno = l.nome->text();
        codigo_retorno = 0;
        switch (l.tipo) {
            case Tipo::Destinatario:
                forms::define_filtro_pessoa(forms::Clientes);
                origem_dados = QStringLiteral("Servidor");
                abreTela(QStringLiteral("frmcons_pessoa"), this);
                break;
            case Tipo::Transportadora:
                forms::define_filtro_pessoa(forms::Transportadoras);
                origem_dados = QStringLiteral("Servidor");
                abreTela(QStringLiteral("frmcons_pessoa"), this);
                break;
            case Tipo::Cidade:
                abreTela(QStringLiteral("frmcons_cidade"), this);
                break;
            case Tipo::Estado:
                // A state has no numeric code, so this case reads the answer from texto_retorno
                // and returns before the codigo_retorno test below. "PR" is taken, while a text of
                // three or more characters is ignored.
                texto_retorno.clear();
                filtro_relatorio.clear();
                origem_dados = QStringLiteral("Servidor");
                abreTela(QStringLiteral("frmcons_aliquota_icms_estado"), this);
                // A longer text is the search a cancelled lookup left behind.
                if (!texto_retorno.trimmed().isEmpty() && texto_retorno.trimmed().size() <= 2) {
                    l.codigo->setText(texto_retorno.trimmed());
                    sai(l);
                }
                return;
        }
        if (codigo_retorno > 0) {
            // setText() does not emit editingFinished, so the name has to be fetched by calling
            // sai() directly.
            l.codigo->setText(QString::number(codigo_retorno));
            sai(l);
        }
    }

    // Does not return: Abort leaves valida() and filtra() at once, so the user is told of the
    // first gap and the focus rests on the field to fill.
    static void falta(QLineEdit* campo, const QString& mensagem) {
        mostra_mensagem(mensagem);
        campo->setFocus();
        throw Abort();
    }

    static QString texto(const QLineEdit* e) { return e->text().trimmed(); }

    // Tests the ticked boxes in the order of the screen. The code rows are judged by their code,
    // not by the name beside it.
    void valida() {
        if (cbnumero_->isChecked() && texto(edtnumero_).isEmpty()) {
            falta(edtnumero_, QStringLiteral("Informe o número da nota fiscal a ser filtrada."));
        }
        if (cbcarregamento_->isChecked() && texto(edtcarregamento_).isEmpty()) {
            falta(edtcarregamento_,
                  QStringLiteral("Informe o número do carregamento a ser filtrado."));
        }
        if (destinatario_.caixa->isChecked() && texto(destinatario_.codigo).isEmpty()) {
            falta(destinatario_.codigo, QStringLiteral("Informe o destinatário a ser filtrado."));
        }
        if (transportadora_.caixa->isChecked() && texto(transportadora_.codigo).isEmpty()) {
            falta(transportadora_.codigo,
                  QStringLiteral("Informe a transportadora a ser filtrada."));
        }
        // Either end left without digits refuses the range.
        if (cbcep_->isChecked() && (extrai_somente_numeros(edtcep_inicial_->text()).isEmpty() ||
                                    extrai_somente_numeros(edtcep_final_->text()).isEmpty())) {
            falta(edtcep_inicial_, QStringLiteral("Informe a faixa de CEP a ser filtrada."));
        }
        if (cidade_.caixa->isChecked() && texto(cidade_.codigo).isEmpty()) {
            falta(cidade_.codigo, QStringLiteral("Informe a cidade a ser filtrada."));
        }
        if (estado_.caixa->isChecked() && texto(estado_.codigo).isEmpty()) {
            falta(estado_.codigo, QStringLiteral("Informe o estado a ser filtrado."));
        }
    }

    // Adds one condition with its values. The text has to begin with " AND" because it is joined
    // to whatever is already there, and the names in valores must match the :F_ placeholders of
    // that same text.
    void condicao(const char* texto_sql, std::vector<std::pair<std::string, db::Value>> valores) {
        filtro_.condicoes += texto_sql;
        for (auto& v : valores) {
            filtro_.parametros.push_back(std::move(v));
        }
    }

    void filtra() {
        // Checked in full before the first append, so a refused filter leaves filtro_ untouched
        // and the next try does not add its lines twice.
        valida();
        if (cbnumero_->isChecked()) {
            // Number 1234 with series 1 prints as "1234/1" and binds 1234 as an integer and "1" as
            // text; an invoice has to match both.
            filtro_.linha(QStringLiteral("Número/Série ==>"), QStringLiteral(" "),
                          texto(edtnumero_) + QLatin1Char('/') + texto(edtserie_));
            condicao(
                " AND N.NUMERO_NOTA_FISCAL = :F_NUMERO_NOTA AND N.SERIE_NOTA_FISCAL = "
                ":F_SERIE_NOTA",
                {{"F_NUMERO_NOTA", db::Value(texto(edtnumero_).toLongLong())},
                 {"F_SERIE_NOTA", db::Value(texto(edtserie_))}});
        }
        if (cbcarregamento_->isChecked()) {
            filtro_.linha(QStringLiteral("Carregamento ==>"), QStringLiteral(" "),
                          texto(edtcarregamento_));
            condicao(" AND C.NUMERO = :F_CARREGAMENTO",
                     {{"F_CARREGAMENTO", db::Value(texto(edtcarregamento_).toLongLong())}});
        }
        if (destinatario_.caixa->isChecked()) {
            // The printed line carries code and name, while the code alone is bound.
            filtro_.linha(
                QStringLiteral("Destinatário ==>"), QStringLiteral(" "),
                texto(destinatario_.codigo) + QStringLiteral(" - ") + destinatario_.nome->text());
            condicao(" AND N.DESTINATARIO = :F_DESTINATARIO",
                     {{"F_DESTINATARIO", db::Value(texto(destinatario_.codigo).toLongLong())}});
        }
        if (transportadora_.caixa->isChecked()) {
            filtro_.linha(QStringLiteral("Transportadora ==>"), QStringLiteral(" "),
                          texto(transportadora_.codigo) + QStringLiteral(" - ") +
                              transportadora_.nome->text());
            condicao(" AND T.CADASTRO = :F_TRANSPORTADORA",
                     {{"F_TRANSPORTADORA", db::Value(texto(transportadora_.codigo).toLongLong())}});
        }
        if (cbcep_->isChecked()) {
            // Both ends are bound as the masked text, separators included, for instance
            // "80.000-000" to "80.999-999". BETWEEN takes in both ends.
            filtro_.linha(QStringLiteral("Faixa de CEP ==>"), QStringLiteral(" "),
                          edtcep_inicial_->text() + QStringLiteral(" à ") + edtcep_final_->text());
            condicao(" AND D.CEP BETWEEN :F_CEP_INICIAL AND :F_CEP_FINAL",
                     {{"F_CEP_INICIAL", db::Value(edtcep_inicial_->text())},
                      {"F_CEP_FINAL", db::Value(edtcep_final_->text())}});
        }
        if (cidade_.caixa->isChecked()) {
            filtro_.linha(QStringLiteral("Cidade ==>"), QStringLiteral(" "),
                          texto(cidade_.codigo) + QStringLiteral(" - ") + cidade_.nome->text());
            condicao(" AND D.CIDADE = :F_CIDADE",
                     {{"F_CIDADE", db::Value(texto(cidade_.codigo).toLongLong())}});
        }
        if (estado_.caixa->isChecked()) {
            filtro_.linha(QStringLiteral("Estado ==>"), QStringLiteral(" "),
                          texto(estado_.codigo) + QStringLiteral(" - ") + estado_.nome->text());
            condicao(" AND CI.ESTADO = :F_ESTADO",
                     {{"F_ESTADO", db::Value(texto(estado_.codigo))}});
        }
        // Comes last, when conditions and lines are complete; Accepted is what makes
        // mostra_filtro_controle_entrega() return true.
        accept();
    }

    FiltroEntrega& filtro_;
    OpcoesFiltro* opcoes_ = nullptr;
    QCheckBox *cbnumero_ = nullptr, *cbcarregamento_ = nullptr, *cbcep_ = nullptr;
    QLineEdit *edtnumero_ = nullptr, *edtserie_ = nullptr, *edtcarregamento_ = nullptr,
              *edtcep_inicial_ = nullptr, *edtcep_final_ = nullptr;
    LinhaCodigo destinatario_, transportadora_, cidade_, estado_;
};

}  // namespace

// The filter is appended to and not cleared, so conditions already in it remain. A cancelled
// dialog leaves it unchanged.
bool mostra_filtro_controle_entrega(QWidget* pai, FiltroEntrega& filtro) {
    Tfrmmov_nota_fiscal_compra_controle_entrega_opcao_filtro dialogo(pai, filtro);
    const bool ok = dialogo.exec() == QDialog::Accepted;
    // Runs for either outcome, once the dialog has closed; a call without a parent has no window
    // to restore.
    if (pai) {
        restaura_tela(dm->Firebird, *pai);
    }
    return ok;
}

}  // namespace zx::transporte
