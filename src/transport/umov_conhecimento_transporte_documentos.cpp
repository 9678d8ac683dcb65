// The CT-e window's documents carried: the NF-e key grid (typed, Ctrl+V, "Colar", the own
// sales added to the cargo and taken back on deletion), the annulling documents of a substitute
// CT-e and the check of its paper invoice's issuer.

#include "transport/umov_conhecimento_transporte_documentos.h"

#include "app/udm.h"
#include "common/cnpj_cpf.h"
#include "common/empresa_fiscal.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "fiscal/xml/dfe_util.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/grade_itens.h"
#include "transport/umov_conhecimento_transporte.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace zx::transporte {

namespace {

const QString kChaveRepetidaCte = QStringLiteral(
    "Chave de Acesso da NF-e já informada neste Conhecimento de Transporte. Verifique...");
const QString kPerguntaExclusaoDocumentoCte =
    QStringLiteral("Confirma a exclusão permanente do Item do Conhecimento de Transporte ?");

// The key cell is typed in eleven groups of four digits.
class EditorChaveNfeCte : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Puts the grouped mask on the cell's line edit. In a Qt mask "#" permits a character without
    // requiring it, so a half-typed key can leave the cell and chaveNfeDigitada has to judge its
    // length.
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao,
                          const QModelIndex& i) const override {
        QWidget* w = QStyledItemDelegate::createEditor(pai, opcao, i);
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->setInputMask(
                QStringLiteral("#### #### #### #### #### #### #### #### #### #### ####"));
        }
        return w;
    }
    // Feeds the mask bare digits, since the stored text may already be grouped and the mask
    // supplies its own spaces. The cursor goes back to the start because setText leaves it at the
    // end, where typing over the key would not begin at its first digit.
    void setEditorData(QWidget* editor, const QModelIndex& i) const override {
        if (auto* e = qobject_cast<QLineEdit*>(editor)) {
            e->setText(somente_numeros(i.data(Qt::EditRole).toString()));
            e->setCursorPosition(0);
            return;
        }
        QStyledItemDelegate::setEditorData(editor, i);
    }
};

// Entering the annulling issuer's field selects its text.
class EntradaCnpjAnulacaoCte : public QObject {
public:
    // The field is the parent, so this filter is deleted together with it and the caller keeps no
    // pointer.
    explicit EntradaCnpjAnulacaoCte(QLineEdit* campo) : QObject(campo), campo_(campo) {}

protected:
    bool eventFilter(QObject*, QEvent* evento) override {
        if (evento->type() == QEvent::FocusIn) {
            // The filter sees the event before the field does. Queuing the selection makes it run
            // after the field's own focus and click handling, which would otherwise clear it.
            QMetaObject::invokeMethod(campo_, &QLineEdit::selectAll, Qt::QueuedConnection);
        }
        // False lets the event go on to the field, which still needs it to take the focus.
        return false;
    }

private:
    QLineEdit* campo_;
};

}  // namespace

// Grouped and plain keys are both accepted, because only the digits are looked at: eleven groups
// of four make the 44 required. The length is tested before the key check runs.
bool chave_nfe_valida_cte(const QString& texto) {
    const QString d = somente_numeros(texto);
    return d.size() == 44 && fiscal::ValidaChaveAcesso(d.toStdString());
}

// An empty result means accepted. `texto` is in and out: with 11 or 14 digits it comes back
// formatted even when the number is refused, while any other length leaves it as typed.
// ligaDocumentos compares it with the original to tell these cases apart.
QString confere_cnpj_cpf_anulacao_cte(QString& texto) {
    const QString d = somente_numeros(texto);
    if (d.isEmpty()) {
        return {};
    }
    if (d.size() == 11) {
        texto = formata_cpf(d);
        return valida_cpf(d) ? QString() : QStringLiteral("C.P.F.  inválido.  Verifique...");
    }
    if (d.size() == 14) {
        texto = formata_cnpj_cpf(d);
        return valida_cnpj(d) ? QString() : QStringLiteral("C.N.P.J.  inválido.  Verifique...");
    }
    return QStringLiteral("C.N.P.J.  ou  C.P.F.  inválido.  Verifique...");
}

QStringList tipos_substituicao_cte() {
    return {QStringLiteral("1 - CT-e de Emissão Própria"),
            QStringLiteral("2 - CT-e Emitida por Terceiros (outra transportadora)"),
            QStringLiteral("3 - NF-e Emitida por Terceiros (empresa contribuinte de ICMS)"),
            QStringLiteral(
                "4 - Nota Fiscal de Papel Emitida por Terceiros (empresa contribuinte de ICMS)")};
}

QString pergunta_exclusao_documento_cte() {
    return kPerguntaExclusaoDocumentoCte;
}

// Describes the paper invoices' grid over detail 0, the same rows the key grid shows, so events
// set on that dataset run for both kinds of document.
forms::DeclaracaoGradeMovimento grade_nota_fiscal_cte() {
    const QString dinheiro = QStringLiteral(",0.00");
    forms::DeclaracaoGradeMovimento g;
    g.nome = QStringLiteral("dbdocumentos_fiscais_nota_fiscal");
    g.detalhe = 0;
    g.colunas = {
        {"SERIE_NOTA_FISCAL", QStringLiteral("Série")},
        {"NUMERO_NOTA_FISCAL", QStringLiteral("Número")},
        {"EMISSAO_NF_REFERENCIADA", QStringLiteral("Emissão")},
        {"BASE_ICMS_NF_REFERENCIADA", QStringLiteral("B.C. ICMS"), dinheiro},
        {"VALOR_ICMS_NF_REFERENCIADA", QStringLiteral("Vl. ICMS"), dinheiro},
        {"BASE_ICMS_ST_NF_REFERENCIADA", QStringLiteral("B.C. ICMS ST"), dinheiro},
        {"VALOR_ICMS_ST_NF_REFERENCIADA", QStringLiteral("Vl. ICMS ST"), dinheiro},
        {"VALOR_PRODUTOS_NF_REFERENCIADA", QStringLiteral("Vl. Produtos"), dinheiro},
        {"VALOR_TOTAL_NF_REFERENCIADA", QStringLiteral("Total"), dinheiro},
        {"CFOP_NF_REFERENCIADA", QStringLiteral("CFOP")},
    };
    // Positions in `colunas` counted from 0: 3 is the ICMS base and 8 the invoice total. Inserting
    // or moving a column means renumbering these.
    g.decimais = {3, 4, 5, 6, 7, 8};
    g.pergunta_exclusao = [](db::ClientDataSet&) { return pergunta_exclusao_documento_cte(); };
    return g;
}

// Fills pages that must already exist under these object names, each with a vertical box layout,
// then sets up the keyboard and menu handling of the two document grids. The dataset events behind
// them are set by ligaDocumentos.
void Tfrmmov_conhecimento_transporte::montaDocumentos() {
    const auto pagina = [this](const char* nome) {
        return static_cast<QVBoxLayout*>(findChild<QWidget*>(QString::fromLatin1(nome))->layout());
    };
    adicionaLinha(
        pagina("tssubstituicao_cte"),
        {{ui::edit("edtchave_acesso_cte_anulacao",
                   QStringLiteral("Chave de Acesso do CT-e de Anulação (emissão própria)"),
                   "CHAVE_ACESSO_CTE_ANULACAO", 330)}});
    // Bound to the same column as the own-issue page above, so both fields edit one value.
    adicionaLinha(
        pagina("tssubstituicao_cte_terceiros"),
        {{ui::edit("edtchave_acesso_cte_anulacao_terceiros",
                   QStringLiteral("Chave de Acesso do CT-e de Anulação (emissão de terceiros)"),
                   "CHAVE_ACESSO_CTE_ANULACAO", 330)}});
    adicionaLinha(
        pagina("tssubstituicao_nfe"),
        {{ui::edit("edtchave_acesso_nfe_anulacao",
                   QStringLiteral("Chave de Acesso da NF-e de Anulação (emissão de terceiros)"),
                   "CHAVE_ACESSO_NFE_ANULACAO", 330)}});
    adicionaLinha(
        pagina("tssubstituicao_nota_papel"),
        {{ui::edit("edtcnpj_emitente_nf_anulacao", QStringLiteral("CNPJ / CPF"),
                   "CNPJ_CPF_NF_ANULACAO", 140),
          ui::edit("edtmodelo_nf_anulacao", QStringLiteral("Modelo"), "MODELO_NF_ANULACAO", 50),
          ui::edit("edtnumero_nf_anulacao", QStringLiteral("Número"), "NUMERO_NF_ANULACAO", 70),
          ui::edit("edtserie_nf_anulacao", QStringLiteral("Série"), "SERIE_NF_ANULACAO", 40),
          ui::edit("edtsub_serie_nf_anulacao", QStringLiteral("Sub-Série"), "SUB_SERIE_NF_ANULACAO",
                   40),
          ui::edit("edtdata_emissao_nf_anulacao", QStringLiteral("Data de Emissão"),
                   "DATA_EMISSAO_NF_ANULACAO", 85)
              .comFormato({{}, {}, QStringLiteral("##/##/####")}),
          ui::edit("edtvalor_nf_anulacao", QStringLiteral("Total da N.F."), "VALOR_NF_ANULACAO", 90)
              .comFormato({QStringLiteral(",0.00"), {}, {}})}});
    auto* aviso =
        new QLabel(QStringLiteral("ATENÇÃO: Emitir CT-e de Anulação somente se o tomador do "
                                  "serviço de transporte não for contribuinte do "
                                  "ICMS ou não emite Documento Fiscal Eletrônico (CT-e ou NF-e)"));
    aviso->setObjectName(QStringLiteral("lblaviso_anulacao"));
    aviso->setWordWrap(true);
    pagina("tsanulacao")->insertWidget(0, aviso);

    // The paper invoices on their page, over the same rows.
    pagina("tsnota_fiscal")->addWidget(tabela(2));
    if (auto* cnpj =
            qobject_cast<QLineEdit*>(campo(QStringLiteral("edtcnpj_emitente_nf_anulacao")))) {
        cnpj->installEventFilter(new EntradaCnpjAnulacaoCte(cnpj));
    }

    // The view does not take ownership of a column delegate, so the table is made its parent.
    tabela(0)->setItemDelegateForColumn(0, new EditorChaveNfeCte(tabela(0)));
    // The key column shows a whole key on one line.
    tabela(0)->setWordWrap(false);
    // Eleven repeats of "0000 " measure 55 characters in the table's font, with 24 pixels more for
    // the cell's margins.
    tabela(0)->setColumnWidth(
        0, tabela(0)->fontMetrics().horizontalAdvance(QStringLiteral("0000 ").repeated(11)) + 24);
    // Ctrl+V in the key grid: a new row and the clipboard's key as if typed. Enter ends the keys:
    // the next field is the insurer.
    grade(0).tecla = [this, antes = grade(0).tecla](int k, Qt::KeyboardModifiers mods) {
        if (k == Qt::Key_V && (mods & Qt::ControlModifier)) {
            colaChaveNfe(true);
            return true;
        }
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && mods == Qt::NoModifier) {
            db::ClientDataSet& l = registro().detalhe(0);
            if (l.state() == db::ClientDataSet::State::Insert ||
                l.state() == db::ClientDataSet::State::Edit) {
                // Posting runs afterPost, which deletes an NF-e row still without a key, so Enter
                // on a blank row leaves no document behind.
                l.post();
            }
            focaCampo(QStringLiteral("edtseguradora"));
            return true;
        }
        // `antes` was captured before the assignment and holds the handler the grid had until
        // then, which still gets the other keys. Without one the key is reported as not taken.
        return antes ? antes(k, mods) : false;
    };
    // Ctrl+V in the paper invoices' grid starts a new row, the one being typed kept first.
    grade(2).tecla = [this, antes = grade(2).tecla](int k, Qt::KeyboardModifiers mods) {
        if (k == Qt::Key_V && (mods & Qt::ControlModifier)) {
            db::ClientDataSet& l = grade(2).dataSet();
            const bool editando = l.state() == db::ClientDataSet::State::Insert ||
                                  l.state() == db::ClientDataSet::State::Edit;
            // An untouched new row is not posted, so pressing Ctrl+V repeatedly does not pile up
            // blank rows.
            if (editando && grade(2).linhaIntocada && grade(2).linhaIntocada()) {
                return true;  // already on a new row
            }
            if (editando) {
                l.post();
            }
            grade(2).novaLinha();
            return true;
        }
        return antes ? antes(k, mods) : false;
    };
    auto* colar = new QAction(QStringLiteral("Colar"), tabela(0));
    colar->setObjectName(QStringLiteral("Colar1"));
    tabela(0)->setContextMenuPolicy(Qt::ActionsContextMenu);
    tabela(0)->addAction(colar);
    // False marks a key stored directly: unlike Ctrl+V, it does not add the company's own sale to
    // the cargo.
    connect(colar, &QAction::triggered, this, [this] { colaChaveNfe(false); });
}

// Attaches the field and dataset events, each dataset event calling the handler it replaces first.
// Run it once per window: a second call would chain beforeDelete onto itself, and the outer one,
// finding the sum already erased, would look the sale up and take it back again.
void Tfrmmov_conhecimento_transporte::ligaDocumentos() {
    // The annulling issuer's CNPJ / CPF, checked as it is written from its field.
    db::ClientDataSet& c = cabecalho();
    const auto ligaCnpj = [this] {
        cabecalho().fieldByName("CNPJ_CPF_NF_ANULACAO").onSetText = [this](db::Field& f,
                                                                           const QString& t) {
            QString texto = t;
            const QString erro = confere_cnpj_cpf_anulacao_cte(texto);
            // A refused length leaves the column as it was, since the text came back unchanged. A
            // number of valid length that formatting altered is stored even if its check digits
            // fail, with the message still following. Blank text is stored as null.
            if (texto != t || erro.isEmpty()) {
                f.setValue(texto.trimmed().isEmpty() ? db::Value() : db::Value(texto));
            }
            if (erro.isEmpty()) {
                return;
            }
            // Refused: the focus goes back to the field, a length refused keeping what was typed.
            if (auto* edit = qobject_cast<QLineEdit*>(
                    campo(QStringLiteral("edtcnpj_emitente_nf_anulacao")))) {
                const QString fica = texto == t ? t : QString();
                // Scheduled before the message because mostra_mensagem with true leaves by
                // exception. The zero timer lets the current focus change finish first, and with
                // `edit` as its context it is dropped if the field is destroyed.
                QTimer::singleShot(0, edit, [edit, fica] {
                    if (!fica.isEmpty()) {
                        edit->setText(fica);
                        // setText clears the modified flag; setting it again marks the text as an
                        // edit not yet written.
                        edit->setModified(true);
                    }
                    edit->setFocus();
                    edit->selectAll();
                });
            }
            mostra_mensagem(erro, true);
        };
    };
    c.afterOpen = [ligaCnpj, antes = c.afterOpen](db::ClientDataSet& ds) {
        if (antes) {
            antes(ds);
        }
        ligaCnpj();
    };
    // Attached now as well as after each open, so the check works whether or not the dataset is
    // already open.
    ligaCnpj();

    db::ClientDataSet& l = registro().detalhe(0);
    const auto liga = [this] {
        registro().detalhe(0).fieldByName("ARQUIVO_XML_NFE").onSetText =
            [this](db::Field& f, const QString& t) { chaveNfeDigitada(f, t); };
    };
    l.afterOpen = [this, liga, antes = l.afterOpen](db::ClientDataSet& ds) {
        if (antes) {
            antes(ds);
        }
        // The sums are keyed by SEQ within the rows just opened. Entries left from the previous
        // rows would be taken for those of new rows with the same SEQ.
        somasNfe_.clear();
        antesEdicaoNfe_.reset();
        liga();
    };
    liga();
    // A row dropped before it was posted (a "Colar" over it, a discard): its key's sale goes
    // and what it had added before comes back.
    l.afterCancel = [this, antes = l.afterCancel](db::ClientDataSet& ds) {
        if (antes) {
            antes(ds);
        }
        // No key was typed in this edit, so the cargo has nothing to give back.
        if (!antesEdicaoNfe_) {
            return;
        }
        const AntesEdicaoNfe a = *antesEdicaoNfe_;
        antesEdicaoNfe_.reset();
        const auto it = somasNfe_.find(a.seq);
        // What the row counts for at this moment. If it counted 2 units and 100.00 before the edit
        // and its new key brought 5 and 300.00, the cargo is corrected below by -3 and -200.00.
        const std::pair<double, double> agora =
            it != somasNfe_.end() ? it->second : std::pair<double, double>{0, 0};
        // A row that was not listed goes back to being unlisted, so a later deletion looks its
        // sale up by the stored key again.
        if (a.listada) {
            somasNfe_[a.seq] = a.soma;
        } else if (it != somasNfe_.end()) {
            somasNfe_.erase(it);
        }
        if (cabecalho().active() && (agora != a.soma)) {
            somaCarga(a.soma.first - agora.first, a.soma.second - agora.second);
        }
    };
    // An NF-e row left without its key is no document.
    l.afterPost = [this, antes = l.afterPost](db::ClientDataSet& ds) {
        if (antes) {
            antes(ds);
        }
        // Once posted, the row's new sum stands and there is nothing left for a cancel to restore.
        antesEdicaoNfe_.reset();
        // Model 55 is the NF-e. Paper invoices share these rows and have no key, so they must not
        // be dropped here. The deletion passes through beforeDelete, which takes back a sum still
        // listed for the row.
        if (cabecalho().fieldByName("MODELO_NF_REFERENCIADA").asString().trimmed() ==
                QLatin1String("55") &&
            somente_numeros(ds.fieldByName("ARQUIVO_XML_NFE").asString()).isEmpty()) {
            ds.deleteRecord();
        }
    };
    // A deleted key takes back what its entry added to the cargo; a stored CT-e is locked first.
    l.beforeDelete = [this, antes = l.beforeDelete](db::ClientDataSet& ds) {
        if (antes) {
            antes(ds);
        }
        // Only a posted row is handled here; one still being typed is settled by afterCancel, and
        // doing both would take its sale back twice.
        if (ds.state() != db::ClientDataSet::State::Browse) {
            return;
        }
        if (registro().estado() == forms::RegistroJanelaMovimento::Estado::Gravado) {
            bloqueiaRegistro();
        }
        const QString chave = somente_numeros(ds.fieldByName("ARQUIVO_XML_NFE").asString());
        const int seq = ds.fieldByName("SEQ").asInteger();
        const auto it = somasNfe_.find(seq);
        // A row loaded with the CT-e has no entry, so its sale is read again from its key. A
        // listed row uses what was recorded, including the 0, 0 of a "Colar". The pair is copied
        // because the entry is erased next.
        const auto [quantidade, total] = it != somasNfe_.end() ? it->second : vendaPropria(chave);
        if (it != somasNfe_.end()) {
            somasNfe_.erase(it);
        }
        if (total > 0) {
            somaCarga(-quantidade, -total);
        }
    };
}

// Looks the key up among the current company's sales invoices and returns quantity first, then
// total. A key without 44 digits, no invoice found, or a total that is null or not positive gives
// 0, 0, so callers can test the total alone. It joins the default transaction when one is open.
std::pair<double, double> Tfrmmov_conhecimento_transporte::vendaPropria(const QString& chave) {
    if (chave.size() != 44) {
        return {0, 0};
    }
    db::Statement st(
        dm->Firebird,
        "SELECT N.TOTAL_NOTA, (SELECT SUM(I.QUANTIDADE) FROM MOV_IT_NOTA_VENDA_PRODUTO I "
        "WHERE I.EMPRESA = N.EMPRESA AND I.SERIE = N.SERIE AND I.NUMERO = N.NUMERO) "
        "FROM MOV_NOTA_FISCAL_VENDA N WHERE N.EMPRESA = :EMPRESA "
        "AND N.IDENTIFICACAO_ARQUIVO_XML_NFE STARTING WITH :CHAVE",
        dm->Firebird.inTransaction() ? &dm->Firebird.defaultTransaction() : nullptr);
    st.param("EMPRESA") = empresa_atual;
    st.param("CHAVE") = chave;
    st.execute();
    std::pair<double, double> r{0, 0};
    if (st.next()) {
        // The query selects the total first and the quantity second, so the fields are read in
        // reverse. The quantity is null when the invoice has no items and then counts as 0.
        r = {st.field(1).isNull() ? 0.0 : st.field(1).asDouble(),
             st.field(0).isNull() ? 0.0 : st.field(0).asDouble()};
    }
    st.close();
    return r.second > 0 ? r : std::pair<double, double>{0, 0};
}

// Adds signed amounts to the header's cargo quantity and total; callers pass negatives to take a
// sale back. The header is put in edit if it was browsing and is posted at the end in either case,
// along with changes already pending in it.
void Tfrmmov_conhecimento_transporte::somaCarga(double quantidade, double total) {
    db::ClientDataSet& c = cabecalho();
    if (c.state() == db::ClientDataSet::State::Browse) {
        c.edit();
    }
    const auto soma = [&c](const char* coluna, double v) {
        db::Field& f = c.fieldByName(coluna);
        // Rounding to four decimals removes binary residue, so adding a sale and taking it back
        // returns to the earlier figure: 0.1 + 0.2 gives 0.30000000000000004 and is stored as 0.3.
        // A null column counts as 0.
        f.setValue(std::round(((f.isNull() ? 0.0 : f.asFloat()) + v) * 10000.0) / 10000.0);
    };
    soma("QUANTIDADE_NOTA_FISCAL", quantidade);
    soma("TOTAL_NOTA_FISCAL", total);
    c.post();
}

// Runs for a key typed in the grid or pasted with Ctrl+V. Both refusals come before anything is
// stored, and they leave by exception, so a bad or repeated key changes neither the field nor the
// cargo.
void Tfrmmov_conhecimento_transporte::chaveNfeDigitada(db::Field& f, const QString& texto) {
    db::ClientDataSet& l = registro().detalhe(0);
    const QString chave = somente_numeros(texto);
    // Clearing the cell leaves the recorded sum alone; when the NF-e row is posted without a key,
    // afterPost deletes it and beforeDelete takes that sum back.
    if (chave.isEmpty()) {
        f.setValue(texto);
        return;
    }
    if (!chave_nfe_valida_cte(chave)) {
        mostra_mensagem(QStringLiteral("Chave de Acesso da NF-e inválida. Verifique..."), true);
    }
    recusaChaveRepetida(chave);
    // Read before setValue overwrites it, since a stored row's earlier sale can only be found
    // through its earlier key.
    const QString anterior = somente_numeros(f.asString());
    f.setValue(texto);
    const auto [quantidade, total] = vendaPropria(chave);
    const int seq = l.fieldByName("SEQ").asInteger();
    // A key typed over another takes back what the other added (a stored row: its own sale).
    const auto it = somasNfe_.find(seq);
    std::pair<double, double> antes{0, 0};
    if (it != somasNfe_.end()) {
        antes = it->second;
    } else if (l.state() == db::ClientDataSet::State::Edit && !anterior.isEmpty()) {
        antes = vendaPropria(anterior);
    }
    // Only the first key of an edit is remembered. If stored key A is replaced by B and then by C,
    // a cancel must return to A's amounts, not B's.
    if (!antesEdicaoNfe_ || antesEdicaoNfe_->seq != seq) {
        antesEdicaoNfe_ = AntesEdicaoNfe{seq, antes, it != somasNfe_.end()};
    }
    if (antes.first != 0 || antes.second != 0) {
        somaCarga(-antes.first, -antes.second);
    }
    // Recorded even when 0, 0, so that deleting the row uses this entry instead of querying again.
    somasNfe_[seq] = {quantidade, total};
    if (total > 0) {
        somaCarga(quantidade, total);
    }
}

void Tfrmmov_conhecimento_transporte::recusaChaveRepetida(const QString& chave) {
    // The same key twice would carry the same goods twice.
    db::ClientDataSet& l = registro().detalhe(0);
    // A row being inserted is not yet one of the posted rows, so -1 excludes none of them. A row
    // being edited is skipped by its number, which lets its own key be typed again.
    const bool inserindo = l.state() == db::ClientDataSet::State::Insert;
    const int atual = inserindo ? -1 : l.recNo();
    db::ClientDataSet outras;
    // A cloned cursor walks the rows on its own, leaving the grid's dataset on the row being
    // typed.
    outras.cloneCursor(l);
    for (outras.first(); !outras.eof(); outras.next()) {
        if (outras.recNo() != atual &&
            somente_numeros(outras.fieldByName("ARQUIVO_XML_NFE").asString()) == chave) {
            mostra_mensagem(kChaveRepetidaCte, true);
        }
    }
}

// Opens a new row for the clipboard's key. As typed, the row is left open and the key goes through
// chaveNfeDigitada; otherwise the same checks are made here and the row is posted without touching
// the cargo. Nothing happens outside editing or when the clipboard has no digits.
void Tfrmmov_conhecimento_transporte::colaChaveNfe(bool comoDigitada) {
    db::ClientDataSet& l = registro().detalhe(0);
    const QString chave = somente_numeros(QApplication::clipboard()->text());
    if (!l.active() || !emEdicao() || chave.isEmpty()) {
        return;
    }
    if (l.state() != db::ClientDataSet::State::Browse) {
        // The unfinished row is dropped, and afterCancel puts the cargo back as it was before that
        // row's edit.
        l.cancel();
    }
    grade(0).novaLinha();
    // The grid may not have started a row, and the key must not then overwrite an existing one.
    if (l.state() != db::ClientDataSet::State::Insert) {
        return;
    }
    db::Field& f = l.fieldByName("ARQUIVO_XML_NFE");
    if (comoDigitada) {
        // setText goes through onSetText and so reaches chaveNfeDigitada, whereas the setValue
        // further down bypasses it.
        f.setText(formata_chave_acesso(chave));
        return;
    }
    if (!chave_nfe_valida_cte(chave)) {
        // Cancelled before the message, which does not return, so no empty row stays behind.
        l.cancel();
        mostra_mensagem(QStringLiteral("Chave de Acesso da NF-e inválida. Verifique..."), true);
    }
    try {
        recusaChaveRepetida(chave);
    } catch (const Abort&) {
        l.cancel();
        throw;
    }
    f.setValue(formata_chave_acesso(chave));
    // Records that this row added nothing. Without the entry, beforeDelete would look up the key's
    // sale and subtract from the cargo an amount never added.
    somasNfe_[l.fieldByName("SEQ").asInteger()] = {0, 0};
    l.post();
}

}  // namespace zx::transporte
