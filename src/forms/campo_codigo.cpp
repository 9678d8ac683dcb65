/*
 * Ties a code box to its catalogue, so that a code typed, or picked in the lookup, ends as a code
 * and a name in the host's row. Typed codes arrive through the field's onSetText or when the box
 * loses focus, depending on the catalogue; picked ones arrive through consulta. Both paths meet in
 * aplica, which calls the catalogue's own function or grava. digitando_ is set while a typed code
 * is applied and decides whether an unknown code brings a message. The lookup answers through the
 * globals codigo_retorno and texto_retorno, which are set before it opens and read after it
 * closes.
 */
#include "forms/campo_codigo.h"

#include "app/registro_telas.h"
#include "forms/campo_teclas.h"
#include "app/udm.h"
#include "common/privilegios.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/texto_campo.h"
#include "platform/ui/janela.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QToolButton>

namespace zx::forms {

// Names the box in the message by the label whose buddy it is: "&Cliente:" loses the ampersand and
// the colon and gives "Cliente não Informado ou Inexistente. Verifique...". The focus then goes
// back to the box.
void avisa_codigo_inexistente(QLineEdit* caixa) {
    QString nome;
    if (QWidget* janela = caixa->window()) {
        for (const QLabel* l : janela->findChildren<QLabel*>()) {
            if (l->buddy() == caixa) {
                nome = l->text().remove(QLatin1Char('&')).trimmed();
                break;
            }
        }
    }
    if (nome.endsWith(QLatin1Char(':'))) {
        nome.chop(1);
    }
    // A box labelled only "Código" is named by the frame it sits in (" Remetente ").
    if (nome.isEmpty() || nome == QStringLiteral("Código")) {
        // Walks outwards, so the nearest frame with a title wins. With none, the message says
        // "Código".
        for (QWidget* p = caixa->parentWidget(); p; p = p->parentWidget()) {
            if (auto* g = qobject_cast<QGroupBox*>(p); g && !g->title().trimmed().isEmpty()) {
                nome = g->title().remove(QLatin1Char('&')).trimmed();
                break;
            }
        }
    }
    mostra_mensagem((nome.isEmpty() ? QStringLiteral("Código") : nome) +
                    QStringLiteral(" não Informado ou Inexistente. Verifique..."));
    caixa->setFocus();
}

// Being a child of the code box, the object goes when the box does. The data set is held by
// reference and must outlive the uses made of it here.
CampoCodigo::CampoCodigo(ui::Janela* host, QLineEdit* codigo, QToolButton* botao, db::ClientDataSet& ds,
                         std::string campo_codigo, std::string campo_nome, Catalogo catalogo,
                         std::function<bool()> editavel)
    : QObject(codigo),
      host_(host),
      codigo_(codigo),
      ds_(ds),
      campo_codigo_(std::move(campo_codigo)),
      campo_nome_(std::move(campo_nome)),
      cat_(std::move(catalogo)),
      editavel_(std::move(editavel)) {
    codigo_->installEventFilter(this);
    if (cat_.teclas) {
        // A registration window takes F3 and F4 before the field does: it finds them here.
        new TeclasDoCampo(codigo_, [this] { consulta(); }, [this] { cadastro(); });
    }
    if (botao) {
        connect(botao, &QToolButton::clicked, this, [this] { ui::Janela::executa([this] { consulta(); }); });
    }
    if (cat_.pelo_campo && !cat_.sem_digitacao) {
        // Fields are made again at each open: the handler follows them.
        ds_.afterOpen = [anterior = ds_.afterOpen, this](db::ClientDataSet& ds) {
            if (anterior) {
                anterior(ds);
            }
            ligaCampo();
        };
        // A data set that is already open has had its afterOpen, so its field is linked now.
        if (ds_.active()) {
            ligaCampo();
        }
    }
}

void CampoCodigo::ligaCampo() {
    if (db::Field* f = ds_.findField(campo_codigo_)) {
        f->onSetText = [this](db::Field&, const QString& texto) { digitado(texto); };
    }
}

void CampoCodigo::digitado(const QString& texto) {
    if (cat_.largura_texto > 0) {
        aplicaDigitado(codigoTexto(texto), true, texto);
        return;
    }
    // Must come before the conversion, which would turn a blank into code 0.
    if (cat_.branco_nulo && texto.trimmed().isEmpty()) {
        aplica(db::Value(), true);
        return;
    }
    bool ok = false;
    // The leading zero makes a blank box read as 0 and leaves "12" as 12. It also refuses a minus
    // sign, since "0-5" is no integer.
    const int codigo = (QStringLiteral("0") + texto.trimmed()).toInt(&ok);
    if (!ok) {
        mostra_erro(QStringLiteral("'%1' não é um valor inteiro válido.").arg(texto.trimmed()));
        // The edit shows the code the field still holds.
        const db::Field* f = ds_.findField(campo_codigo_);
        codigo_->setText(f ? ui::textoExibicao(*f) : QString());
        codigo_->setModified(false);
        throw Abort();
    }
    aplicaDigitado(db::Value(codigo), true, texto);
}

void CampoCodigo::aplicaDigitado(const db::Value& codigo, bool digitado, const QString& texto) {
    // A blank box is no code typed: emptying it says nothing.
    const QScopedValueRollback<bool> volta(digitando_, !texto.trimmed().isEmpty());
    aplica(codigo, digitado);
}

// The digitado flag is true only for codes coming through the field's onSetText; a code taken on
// leaving the box passes false, and digitando() is what tells that it was typed.
void CampoCodigo::aplica(const db::Value& codigo, bool digitado) {
    if (cat_.aplica) {
        cat_.aplica(codigo, digitado);
    } else {
        grava(codigo);
    }
}

void CampoCodigo::consulta() {
    // Some codes are typed only: their button does nothing.
    if (cat_.tela_consulta.isEmpty() || (editavel_ && !editavel_())) {
        return;
    }
    // The search text comes from the first source there is: the catalogue's seed function, the
    // name box, then the name field.
    texto_retorno = cat_.semente          ? cat_.semente()
                    : caixa_nome_         ? caixa_nome_->text()
                    : campo_nome_.empty() ? QString()
                                          : ds_.fieldByName(campo_nome_).asString();
    // Set before the window opens, so a lookup closed without a choice still holds this value and
    // the row is left alone below.
    codigo_retorno = cat_.nada_escolhido;
    const bool novo = cat_.novo && !cat_.tela_cadastro.isEmpty();
    if (novo) {
        mostra_botao_novo_consulta = true;
    }
    if (cat_.antes_consulta) {
        cat_.antes_consulta();
    }
    if (cat_.pesquisa_descricao) {
        // The search starts on the description the host shows.
        auto tela = criaTela(cat_.tela_consulta, host_);
        if (!tela) {
            return;
        }
        if (auto* caixa = tela->findChild<QCheckBox*>(QStringLiteral("cbdescricao"))) {
            caixa->setChecked(true);
        }
        tela->exec();
        tela.reset();
        if (host_->objectName().startsWith(QLatin1String("frm")) && dm && dm->Firebird.connected()) {
            restaura_tela(dm->Firebird, *host_);
        } else {
            titulo_tela_atual = host_->windowTitle();
        }
    } else {
        abreTela(cat_.tela_consulta, host_);
    }
    if (cat_.depois_consulta) {
        cat_.depois_consulta();
    }
    if (novo) {
        mostra_botao_novo_consulta = false;
        if (novo_registro_consulta) {
            novo_registro_consulta = false;
            // The user asked for a new record in the lookup: the registration opens and no code is
            // applied here.
            cadastro();
            return;
        }
    }
    if (cat_.largura_texto > 0) {
        const QString t = texto_retorno.trimmed();
        // With a width of 2, "SP" is applied while a blank or a three-character text is ignored.
        if (!t.isEmpty() && t.size() <= cat_.largura_texto) {
            preencheTexto(t);
        }
    } else if (codigo_retorno != cat_.nada_escolhido) {
        preenche(codigo_retorno);
    }
}

void CampoCodigo::cadastro() {
    // The catalogue's own function replaces the whole step, including the hooks before and after
    // the window.
    if (cat_.cadastro_proprio) {
        cat_.cadastro_proprio();
        return;
    }
    if (cat_.tela_cadastro.isEmpty()) {
        return;
    }
    if (cat_.tela_cadastro == QLatin1String("frmcad_pessoa")) {
        limpa_selecao_pessoa();
    }
    if (cat_.antes_cadastro) {
        cat_.antes_cadastro();
    }
    abreTela(cat_.tela_cadastro, host_);
    if (cat_.depois_cadastro) {
        cat_.depois_cadastro();
    }
}

// From here on the name is shown in this box, and grava no longer writes it to campo_nome_.
// formata is applied only to names found by le.
void CampoCodigo::defineCaixaNome(QLineEdit* caixa, std::function<QString(const QString&)> formata) {
    caixa_nome_ = caixa;
    formata_ = std::move(formata);
}

// Looks the code up in the catalogue, within the current company and the extra condition where
// declared. The name comes back empty when there is no such row. condicao must point to a string,
// since its first character is tested.
bool CampoCodigo::le(const db::Value& codigo, QString& nome) const {
    db::Statement st(dm->Firebird, std::string("SELECT CADASTRO, ") + cat_.campo_nome + " FROM " + cat_.tabela +
                                       " WHERE CADASTRO = :CADASTRO" +
                                       (cat_.por_empresa ? " AND EMPRESA = :EMPRESA" : "") +
                                       (*cat_.condicao ? std::string(" AND ") + cat_.condicao : std::string()));
    st.param("CADASTRO") = codigo;
    if (cat_.por_empresa) {
        st.param("EMPRESA") = empresa_atual;
    }
    st.execute();
    const bool achou = st.next();
    nome = achou ? st.field(1).asString() : QString();
    st.close();
    if (achou && formata_) {
        nome = formata_(nome);
    }
    return achou;
}

// Writes the code and the name together. A code that is null or not found clears both, so the row
// does not keep an unknown code or the name of an earlier one.
void CampoCodigo::grava(const db::Value& codigo) {
    QString nome;
    const bool achou = !codigo.isNull() && le(codigo, nome);
    // A row already being inserted or edited is written to as it is.
    if (ds_.state() == db::ClientDataSet::State::Browse) {
        ds_.edit();
    }
    ds_.fieldByName(campo_codigo_).setValue(achou ? codigo : db::Value());
    if (caixa_nome_) {
        caixa_nome_->setText(nome);
    } else {
        ds_.fieldByName(campo_nome_).setValue(achou ? db::Value(nome) : db::Value());
    }
    // Only typing brings the message; an unknown code filled in by program clears the fields
    // silently.
    if (!achou && digitando_) {
        avisa_codigo_inexistente(codigo_);
    }
}

bool CampoCodigo::digitando() const {
    return digitando_;
}

void CampoCodigo::preenche(int codigo) {
    aplica(db::Value(codigo), false);
}

// With a width of 2, " sp " gives "SP" and "SPX" gives null, which grava then treats as a code not
// found.
db::Value CampoCodigo::codigoTexto(const QString& texto) const {
    // A code wider than the column is no code of the catalogue.
    const QString c = texto.trimmed().toUpper();
    return c.isEmpty() || c.size() > cat_.largura_texto ? db::Value() : db::Value(c);
}

void CampoCodigo::preencheTexto(const QString& codigo) {
    aplica(codigoTexto(codigo), false);
}

// Refreshes the name box from the stored code without putting the row into edit. No open row, or a
// blank code, empties the box.
void CampoCodigo::mostraNome() {
    if (!caixa_nome_) {
        return;
    }
    QString nome;
    const db::Value& codigo = ds_.active() && !ds_.isEmpty() ? ds_.fieldByName(campo_codigo_).value() : db::Value();
    if (!codigo.isNull() && !(cat_.largura_texto > 0 && codigo.asString().trimmed().isEmpty())) {
        le(codigo, nome);
    }
    caixa_nome_->setText(nome);
}

bool CampoCodigo::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo != codigo_) {
        return false;
    }
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_F4) {
            ui::Janela::executa([this] { consulta(); });
            // Returning true keeps the key from the box itself.
            return true;
        }
        if (tecla == Qt::Key_F3) {
            ui::Janela::executa([this] { cadastro(); });
            return true;
        }
    } else if (evento->type() == QEvent::FocusOut && codigo_->isModified() && !cat_.pelo_campo &&
               !cat_.sem_digitacao) {
        const auto razao = static_cast<QFocusEvent*>(evento)->reason();
        // Switching windows or opening a popup is not leaving the field. The modified mark stays,
        // so the code is taken at the real exit.
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason) {
            // Cleared before the code is applied, so that coming back from a message and leaving
            // again without typing does not repeat the check.
            codigo_->setModified(false);
            const QString texto = codigo_->text();
            if (cat_.largura_texto > 0) {
                ui::Janela::executa([this, texto] { aplicaDigitado(codigoTexto(texto), false, texto); });
                return false;
            }
            bool ok = false;
            const int codigo = texto.trimmed().toInt(&ok);
            // Unlike digitado, this path does not stop on text that is no integer: the substitute
            // number goes through aplica like a code. For a blank box digitando_ stays false, so
            // grava gives no message.
            ui::Janela::executa([this, ok, codigo, texto] { aplicaDigitado(db::Value(ok ? codigo : -2147483647), false, texto); });
        }
    }
    return false;
}

}  // namespace zx::forms
