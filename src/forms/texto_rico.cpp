/*
 * Ties a QTextEdit to a dataset text field and builds the tool bars that format its contents.
 * Typed changes reach the field through the document's contentsChanged signal, while changes made
 * from the bars end in the caller's `mudou` callback, because the signal's handler acts only when
 * the editor has the focus. Character formats go through one shared lambda and paragraph formats
 * through another, and the cursor's signals bring the buttons back in line with the text. The font
 * list is filled on the first show, and a file can replace the whole text.
 */
#include "forms/texto_rico.h"

#include "common/mensagens.h"
#include "common/texto_rtf.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/janela.h"
#include "platform/ui/ligacao_campo.h"
#include "platform/ui/message_driver.h"

#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>
#include <string_view>
#include <tuple>

namespace zx::forms {
namespace {

// Keeps in ultimo_ the text last shown or written. A display request with that same text returns
// before touching the document, so the cursor and the undo history survive it.
class LigacaoTextoRico : public ui::LigacaoCampo {
public:
    LigacaoTextoRico(QTextEdit* editor, db::ClientDataSet& ds, const std::string& campo, bool rtf)
        : ui::LigacaoCampo(editor, ds, campo), editor_(editor), rtf_(rtf) {
        connect(editor_->document(), &QTextDocument::contentsChanged, this, [this] {
            // Two changes are not written from here: those mostraValor makes while loading, and
            // those made while the focus is elsewhere, for instance in the bar's font or size box.
            // The bar reports its own changes through `mudou`.
            if (!mostrando_ && editor_->hasFocus()) {
                ui::Janela::executa([this] { grava(); });
            }
        });
        mostra();
    }

protected:
    void mostraValor(db::Field* campo) override {
        // No field counts as empty text. A null and an empty QString compare equal, so an empty
        // field on the first display already takes the early return below.
        const QString texto = campo ? campo->asString() : QString();
        if (texto == ultimo_) {
            return;
        }
        // Loading text emits contentsChanged before the call returns; without the flag, showing a
        // record could write it straight back to the field.
        mostrando_ = true;
        // An RTF binding still shows a field that holds plain text. The next write turns it into
        // RTF.
        if (rtf_ && e_texto_rtf(texto)) {
            le_rtf(texto, *editor_->document());
        } else {
            editor_->setPlainText(texto);
        }
        mostrando_ = false;
        ultimo_ = texto;
    }
    bool gravaValor(db::Field& campo) override {
        if (rtf_) {
            // An empty document is stored as an empty string, not as RTF that holds only a header,
            // so the field still reads as empty.
            ultimo_ = editor_->document()->isEmpty() ? QString() : escreve_rtf(*editor_->document());
        } else {
            ultimo_ = editor_->toPlainText();
        }
        // ultimo_ is already set here, so a display set off by this write would find equal text
        // and leave the editor alone.
        campo.setAsString(ultimo_);
        return true;
    }
    void aplicaSomenteLeitura(bool sim) override { editor_->setReadOnly(sim); }

private:
    QTextEdit* editor_;
    bool rtf_;
    QString ultimo_;
    bool mostrando_ = false;
};

// The button starts without a parent and gets one when its row is added to the widget's layout.
// Captions and hints are read as UTF-8 because some hold accents or the bullet sign; object names
// are plain Latin-1.
QToolButton* botaoTexto(QHBoxLayout* barra, const char* nome, const char* texto, const char* dica, bool marca) {
    auto* b = new QToolButton;
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(QString::fromUtf8(texto));
    b->setToolTip(QString::fromUtf8(dica));
    b->setCheckable(marca);
    barra->addWidget(b);
    return b;
}

}  // namespace

ui::LigacaoCampo* ligaTextoRico(QTextEdit* editor, db::ClientDataSet& ds, const std::string& campo, bool rtf) {
    return new LigacaoTextoRico(editor, ds, campo, rtf);
}

// The options are moved into opcoes_, so the body must read the member and not the parameter.
BarraTextoRico::BarraTextoRico(QTextEdit* editor, OpcoesTextoRico opcoes, QWidget* pai)
    : QWidget(pai), editor_(editor), opcoes_(std::move(opcoes)) {
    auto* linhas = new QVBoxLayout(this);
    linhas->setContentsMargins(0, 0, 0, 0);
    const auto avisa = [this] {
        if (opcoes_.mudou) {
            opcoes_.mudou();
        }
    };
    if (opcoes_.edicao) {
        auto* edicao = new QHBoxLayout;
        connect(botaoTexto(edicao, "btnabrir", "Abrir", "Abrir", false), &QToolButton::clicked, this,
                [this] { ui::Janela::executa([this] { abreArquivo(); }); });
        // The actions are pointers to QTextEdit members, all of one type, so one loop can connect
        // the four buttons. The pointer is copied into the lambda because the list is gone once
        // the loop ends.
        for (const auto& [nome, texto, dica, acao] :
             {std::tuple{"btndesfazer", "Desfazer", "Desfazer", &QTextEdit::undo},
              std::tuple{"btnrecortar", "Recortar", "Recortar", &QTextEdit::cut},
              std::tuple{"btncopiar", "Copiar", "Copiar", &QTextEdit::copy},
              std::tuple{"btncolar", "Colar", "Colar", &QTextEdit::paste}}) {
            connect(botaoTexto(edicao, nome, texto, dica, false), &QToolButton::clicked, this, [this, avisa, a = acao] {
                ui::Janela::executa([this, avisa, a] {
                    (editor_->*a)();
                    avisa();
                });
            });
        }
        edicao->addStretch();
        linhas->addLayout(edicao);
    }
    auto* barra = new QHBoxLayout;
    // Filled with the workstation's fonts when the bar is shown.
    auto* fonte = new QComboBox;
    fonte->setObjectName(QStringLiteral("cbfonte"));
    fonte->setEditable(true);
    fonte->setEditText(opcoes_.fonte);
    fonte_ = fonte;
    auto* tamanho = new QSpinBox;
    tamanho->setObjectName(QStringLiteral("setamanho"));
    // The range comes before the value, since setValue clamps to the range in force. The
    // valueChanged connection is made further down, so this first value formats nothing.
    tamanho->setRange(opcoes_.tamanho_minimo, opcoes_.tamanho_maximo);
    tamanho->setSingleStep(opcoes_.passo_tamanho);
    tamanho->setValue(opcoes_.tamanho);
    barra->addWidget(fonte);
    barra->addWidget(tamanho);
    std::map<std::string, QToolButton*> botoes;
    for (const auto& [nome, texto, dica] :
         {std::tuple{"btnnegrito", "N", "Negrito"}, std::tuple{"btnitalico", "I", "Itálico"},
          std::tuple{"btnsublinhado", "S", "Sublinhado"}, std::tuple{"btnalinhamento_esquerda", "<", "Alinhar à Esquerda"},
          std::tuple{"btnalinhamento_centro", "=", "Centralizar"}, std::tuple{"btnalinhamento_direita", ">", "Alinhar à Direita"},
          std::tuple{"btnmarcador", "•", "Marcadores"}}) {
        botoes[nome] = botaoTexto(barra, nome, texto, dica, true);
        // With `somente_negrito` the other buttons are still created, because the code below looks
        // all of them up by name. The string_view makes the test compare characters instead of
        // pointers.
        botoes[nome]->setEnabled(!opcoes_.somente_negrito ||
                                 std::string_view(nome) == "btnnegrito");
    }
    barra->addStretch();
    linhas->addLayout(barra);
    // The selection when there is one, else the editor's default format.
    const auto aplica = [editor, avisa](const QTextCharFormat& f) {
        ui::Janela::executa([editor, avisa, f] {
            QTextCursor c = editor->textCursor();
            if (c.hasSelection()) {
                c.mergeCharFormat(f);
            } else {
                // With no selection the format goes to what is typed next: it is merged into the
                // current one, so the other properties stay.
                QTextCharFormat atual = editor->currentCharFormat();
                atual.merge(f);
                editor->setCurrentCharFormat(atual);
                // An empty document has no characters to carry the format, so its default font
                // takes it too. Only the properties present in `f` are copied: choosing size 12
                // leaves the family, bold, italic and underline of the default font as they were.
                if (editor->document()->isEmpty()) {
                    QFont padrao = editor->document()->defaultFont();
                    if (f.hasProperty(QTextFormat::FontFamilies)) {
                        padrao.setFamilies(f.fontFamilies().toStringList());
                    }
                    if (f.hasProperty(QTextFormat::FontPointSize)) {
                        padrao.setPointSizeF(f.fontPointSize());
                    }
                    if (f.hasProperty(QTextFormat::FontWeight)) {
                        padrao.setBold(f.fontWeight() >= QFont::Bold);
                    }
                    if (f.hasProperty(QTextFormat::FontItalic)) {
                        padrao.setItalic(f.fontItalic());
                    }
                    if (f.hasProperty(QTextFormat::TextUnderlineStyle)) {
                        padrao.setUnderline(f.fontUnderline());
                    }
                    editor->document()->setDefaultFont(padrao);
                }
            }
            // A format change alone must reach the save.
            avisa();
        });
    };
    // textActivated comes from the user's choice, not from setEditText, so presetting the font
    // name does not reformat the text.
    connect(fonte, &QComboBox::textActivated, this, [aplica](const QString& f) {
        QTextCharFormat c;
        c.setFontFamilies({f});
        aplica(c);
    });
    connect(tamanho, &QSpinBox::valueChanged, this, [aplica](int v) {
        QTextCharFormat c;
        c.setFontPointSize(v);
        aplica(c);
    });
    // A checkable button toggles before clicked is sent, so `ligado` is the new state. The signal
    // must stay clicked and not toggled: setChecked, which the cursor tracking below uses, does
    // not emit clicked, so moving the cursor never formats text.
    connect(botoes["btnnegrito"], &QToolButton::clicked, this, [aplica](bool ligado) {
        QTextCharFormat c;
        c.setFontWeight(ligado ? QFont::Bold : QFont::Normal);
        aplica(c);
    });
    connect(botoes["btnitalico"], &QToolButton::clicked, this, [aplica](bool ligado) {
        QTextCharFormat c;
        c.setFontItalic(ligado);
        aplica(c);
    });
    connect(botoes["btnsublinhado"], &QToolButton::clicked, this, [aplica](bool ligado) {
        QTextCharFormat c;
        c.setFontUnderline(ligado);
        aplica(c);
    });
    // The buttons show what stands at the cursor.
    const auto acompanha = [editor, botoes] {
        const QTextCharFormat c = editor->currentCharFormat();
        const Qt::Alignment a = editor->textCursor().blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        // What is neither centred nor right-aligned lights the left button, justified text
        // included.
        const std::pair<const char*, bool> estados[] = {
            {"btnnegrito", c.fontWeight() >= QFont::Bold},
            {"btnitalico", c.fontItalic()},
            {"btnsublinhado", c.fontUnderline()},
            {"btnalinhamento_esquerda", !(a & (Qt::AlignHCenter | Qt::AlignRight | Qt::AlignTrailing))},
            {"btnalinhamento_centro", bool(a & Qt::AlignHCenter)},
            {"btnalinhamento_direita", bool(a & (Qt::AlignRight | Qt::AlignTrailing))},
            {"btnmarcador", editor->textCursor().currentList() != nullptr}};
        for (const auto& [nome, ligado] : estados) {
            // The names here must match those the buttons were created with: at() throws on an
            // unknown one.
            botoes.at(nome)->setChecked(ligado);
        }
    };
    // Both signals are needed: the cursor can move without a format change, and the format can
    // change under a cursor that stays put.
    connect(editor, &QTextEdit::cursorPositionChanged, this, acompanha);
    connect(editor, &QTextEdit::currentCharFormatChanged, this, acompanha);
    // Alignment and bullets go to every paragraph the selection touches.
    const auto paragrafo = [editor, acompanha, avisa](const std::function<void(QTextCursor&)>& muda) {
        ui::Janela::executa([editor, acompanha, avisa, muda] {
            QTextCursor c = editor->textCursor();
            // The edit block makes the whole change a single undo step, however many paragraphs it
            // touches.
            c.beginEditBlock();
            muda(c);
            c.endEditBlock();
            // The click has already toggled the button. Clicking "<" on a paragraph that is
            // already left-aligned switches it off, and this call lights it again; it also
            // unlights the alignment that was replaced.
            acompanha();
            avisa();
        });
    };
    for (const auto& [nome, alinhamento] : {std::pair{"btnalinhamento_esquerda", Qt::AlignLeft},
                                            std::pair{"btnalinhamento_centro", Qt::AlignHCenter},
                                            std::pair{"btnalinhamento_direita", Qt::AlignRight}}) {
        connect(botoes[nome], &QToolButton::clicked, this, [paragrafo, a = alinhamento] {
            paragrafo([a](QTextCursor& c) {
                QTextBlockFormat f;
                f.setAlignment(a);
                c.mergeBlockFormat(f);
            });
        });
    }
    connect(botoes["btnmarcador"], &QToolButton::clicked, this, [paragrafo] {
        paragrafo([](QTextCursor& c) {
            // The paragraph at the cursor decides for the whole selection: if it is in a list the
            // bullets go, otherwise all the selected paragraphs become one list.
            if (QTextList* lista = c.currentList()) {
                // Off for the paragraphs of the selection, which keep their place.
                const QTextBlock fim = c.document()->findBlock(c.selectionEnd());
                // Runs up to and including the paragraph where the selection ends. Without a
                // selection both ends fall in the same paragraph and the loop runs once.
                for (QTextBlock b = c.document()->findBlock(c.selectionStart()); b.isValid(); b = b.next()) {
                    lista->remove(b);
                    QTextCursor k(b);
                    // Read after the removal, because remove() changes the block's format: it
                    // leaves the list's indent on the paragraph, and indent 0 brings it back to
                    // the margin.
                    QTextBlockFormat f = b.blockFormat();
                    f.setIndent(0);
                    k.setBlockFormat(f);
                    if (b == fim) {
                        break;
                    }
                }
            } else {
                c.createList(QTextListFormat::ListDisc);
            }
        });
    });
}

void BarraTextoRico::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!fontesListadas_) {
        fontesListadas_ = true;
        // Adding items to an empty combo box selects the first one and puts its name in the edit.
        // The signals are held back meanwhile, and the configured font name is set again
        // afterwards.
        const QSignalBlocker bloqueio(fonte_);
        fonte_->addItems(QFontDatabase::families());
        fonte_->setEditText(opcoes_.fonte);
    }
}

// A file's text replaces the editor's: RTF read as such, other text as UTF-8 or else Latin-1.
void BarraTextoRico::abreArquivo() {
    const QString caminho = ui::messageDriver().chooseFile(
        QStringLiteral("Texto Formatado|*.rtf|Texto|*.txt|Todos os Arquivos|*.*"));
    // Cancelling keeps the current text and does not call `mudou`.
    if (caminho.isEmpty()) {
        return;
    }
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        mostra_mensagem(QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(caminho));
        return;
    }
    const QByteArray dados = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8.decode(dados);
    // Latin-1 gives every byte a character, so this second reading cannot fail. An "é" stored as
    // the single byte E9, for example, is an error in UTF-8 and comes out right here.
    if (utf8.hasError()) {
        texto = QString::fromLatin1(dados);
    }
    if (e_texto_rtf(texto)) {
        le_rtf(texto, *editor_->document());
    } else {
        editor_->setPlainText(texto);
    }
    // The editor may lack the focus at this point, in which case the binding's own handler ignores
    // the new text, so the caller is told explicitly.
    if (opcoes_.mudou) {
        opcoes_.mudou();
    }
}

}  // namespace zx::forms
