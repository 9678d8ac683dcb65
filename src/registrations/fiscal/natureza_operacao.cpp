// The company's operation natures (CFOP): the typed code "#.###.##", its tax situation codes
// and legislation (host code fields with their descriptions beside them) and twenty switches.

#include "app/udm.h"
#include "common/mensagens.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "forms/campo_codigo.h"
#include "platform/ui/abort.h"
#include "platform/ui/formulario.h"
#include "registrations/chave_mascarada.h"
#include "registrations/fiscal/fiscal.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace zx::cadastros_fiscais {
namespace {

// One switch of the form. Its row yields both the check box and the value a new record starts
// with.
struct Chave {
    const char* campo;
    const char* rotulo;
    // True starts the switch at "2", on; false at "1", off.
    bool padrao_ligado;
};

// The switches in their tab order, with their new-row values.
const Chave kChaves[] = {
    {"INCIDE_IPI", "Incide Ipi", false},
    {"INCIDE_ICMS", "Incide Icms", false},
    {"INCIDE_SUBST_TRIBUTARIA", "Incide Subst. Tributária", false},
    {"GERA_CREDITO_DEBITO_IPI", "Gera Crédito / Débito Ipi", false},
    {"GERA_CREDITO_DEBITO_ICMS", "Gera Crédito / Débito Icms", false},
    {"GERA_CREDITO_DEBITO_SUBST_TRIB", "Gera Crédito / Débito Subst. Tributária", false},
    {"GERA_CREDITO_DEBITO_PIS", "Gera Crédito / Débito Pis", false},
    {"GERA_CREDITO_DEBITO_COFINS", "Gera Crédito / Débito Cofins", false},
    {"GERA_DUPLICATA", "Gera Duplicata", false},
    {"GERA_COMISSAO_VENDEDOR", "Gera Comissão Vendedor", false},
    {"GERA_FATURAMENTO_OPERACIONAL", "Gera Faturamento Operacional", false},
    {"MOVIMENTA_ESTOQUE", "Movimenta Estoque das Mercadorias", true},
    {"USA_NOTA_FISCAL_REFERENCIADA", "Utiliza Nota Fiscal Referenciada", false},
    {"USA_PRECO_CUSTO_PRODUTO", "Utiliza o Preço de Custo do Produto na Nota Fiscal", false},
    {"DEVOLUCAO", "Nota Fiscal de Devolução", false},
    {"USA_DESPESA_BASE_ICMS", "Utilizar Despesa na Base do ICMS", true},
    {"GERA_PARTILHA_ICMS", "Gera Partilha do ICMS", true},
    {"CFOP_REMESSA_EXPORTACAO", "CFOP de remessa com fim específico de exportação", false},
    {"TRANSFERENCIA_ENTRE_FILIAIS", "CFOP de Transferencia entre Filiais", false},
    {"UTILIZA_IMPOSTO_MANUAL", "Permite digitar os impostos manualmente (não recalcula ao salvar)", false},
};

// A tax code field: its column, caption, width and the catalogue its code names.
struct CodigoFiscal {
    // The column name also gives the names of the controls through nomeControle, so renaming it
    // renames them.
    const char* campo;
    const char* rotulo;
    // Limits the typed text and is handed to the lookup as largura_texto.
    int largura;
    const char* sujeito;  // frmcad_<sujeito>, frmcons_<sujeito>
    const char* tabela;
    // Marks the edit as required in the declaration. IPI, PIS and COFINS have false here because
    // their need depends on the company: valida asks for them when geraSped is true.
    bool exigido;
};

// Walked twice: membro_natureza_operacao declares an edit for each row, and the window's
// constructor then finds that edit by name and adds the button and description. Two columns may
// share a catalogue, as TRIBUTO_ICMS and TRIBUTO_ICMS_CONSUMIDOR do.
const CodigoFiscal kCodigos[] = {
    {"TRIBUTO_ICMS", "Tributo ICMS", 3, "tributo_icms", "CAD_TRIBUTO_ICMS", true},
    {"TRIBUTO_SIMPLES_NACIONAL", "Tributo CSOSN", 3, "tributo_simples_nacional", "CAD_TRIBUTO_SIMPLES_NACIONAL",
     false},
    {"TRIBUTO_ICMS_CONSUMIDOR", "Tributo ICMS", 3, "tributo_icms", "CAD_TRIBUTO_ICMS", true},
    {"TRIBUTO_SIMPLES_CONSUMIDOR", "Tributo CSOSN", 3, "tributo_simples_nacional", "CAD_TRIBUTO_SIMPLES_NACIONAL",
     false},
    {"TRIBUTO_IPI", "Tributo IPI", 2, "tributo_ipi", "CAD_TRIBUTO_IPI", false},
    {"CENQ", "CENQ", 3, "cenq", "CAD_CENQ", false},
    {"TRIBUTO_PIS", "Tributo PIS", 2, "tributo_pis", "CAD_TRIBUTO_PIS", false},
    {"TRIBUTO_COFINS", "Tributo COFINS", 2, "tributo_cofins", "CAD_TRIBUTO_COFINS", false},
};

// Only the column is lowered: "edt" and "TRIBUTO_IPI" give "edttributo_ipi". The declaration and
// the window both build names here, and the window finds its controls by them, so the two sides
// must keep using this function.
QString nomeControle(const char* prefixo, const char* campo) {
    return QString::fromLatin1(prefixo) + QString::fromLatin1(campo).toLower();
}

// True only for the stored value "2". With the company query closed, or without that column, the
// answer is false and the three tax codes stay optional.
bool geraSped() {
    auto* f = dm->qryempresa.active() ? dm->qryempresa.findField("GERA_SPED_FISCAL") : nullptr;
    return f && f->asString() == QLatin1String("2");
}

// The window takes its controls from the declaration and completes them in the constructor. Each
// code field becomes a line of edit, button and description through linha, which also records them
// for the F4 key and for refreshing the descriptions when a row is opened or begun.
class Tfrmcad_natureza_operacao : public catalogos::ComChaveMascarada<forms::JanelaCadastro> {
public:
    Tfrmcad_natureza_operacao(forms::DeclaracaoCadastro d, QWidget* pai)
        : ComChaveMascarada(QStringLiteral("natureza operacao"), QStringLiteral("#.###.##"), std::move(d), pai) {
        const auto editavel = [this] { return emAlteracao(); };
        for (const CodigoFiscal& c : kCodigos) {
            const QString sujeito = QString::fromLatin1(c.sujeito);
            forms::Catalogo cat{QStringLiteral("frmcad_") + sujeito, QStringLiteral("frmcons_") + sujeito, c.tabela};
            cat.largura_texto = c.largura;
            cat.pesquisa_descricao = true;
            auto* campo = linha(c.campo, cat, editavel);
            // linha has just pushed this field's box, so back() is the right one only while this
            // follows the call directly. The second defineCaixaNome replaces the plain display
            // with one cut to 100 characters.
            if (QByteArray(c.campo) == "CENQ") {
                campo->defineCaixaNome(caixas_.back(), [](const QString& t) { return t.left(100); });
            }
        }
        forms::Catalogo legislacao{QStringLiteral("frmcad_legislacao"), QStringLiteral("frmcons_legislacao"),
                                   "CAD_LEGISLACAO", "DESCRICAO", true};
        auto* campo = linha("LEGISLACAO", legislacao, editavel);
        // The box shows a single line, so line breaks are replaced first and the cut to 150
        // characters is made on the replaced text.
        campo->defineCaixaNome(caixas_.back(),
                               [](const QString& t) { return substitui_quebra_linha(t).left(150); });
        // F4 in a code field opens that field's lookup; in the key and descriptions, the natures'.
        defineTecla(Qt::Key_F4, [this] {
            QWidget* f = focusWidget();
            // edits_[i] and campos_[i] belong to the same field, so the focused edit's position
            // picks the lookup to open.
            for (size_t i = 0; i < campos_.size(); ++i) {
                if (f == edits_[i]) {
                    if (f->objectName() == QLatin1String("edtlegislacao")) {
                        filtro_relatorio.clear();  // texts of both kinds from here
                    }
                    campos_[i]->consulta();
                    // Leaves before the test below, so one key press opens one lookup.
                    return;
                }
            }
            // focusWidget returns null when nothing in the window has had the focus.
            if (f && (f->objectName() == QLatin1String("edtcadastro") || f->objectName() == QLatin1String("edtdescricao") ||
                      f->objectName() == QLatin1String("edtdescricao_nota_fiscal"))) {
                sbconsultaClick();
            }
        });
        // Called by hand because a virtual call made while the base class is being constructed
        // cannot reach this override, and campos_ is complete only at this point.
        aposAbrir();
    }

protected:
    // The colour is worked out at each show, so a changed company setting appears the next time
    // the window opens. Red marks the three codes that valida will ask for under the same geraSped
    // test.
    void showEvent(QShowEvent* e) override {
        const QString cor = geraSped() ? QStringLiteral("color: red;") : QStringLiteral("color: black;");
        for (const char* c : {"TRIBUTO_IPI", "TRIBUTO_PIS", "TRIBUTO_COFINS"}) {
            if (QLabel* r = formulario().rotulo(nomeControle("edt", c))) {
                r->setStyleSheet(cor);
            }
        }
        forms::JanelaCadastro::showEvent(e);
    }

    void aposAbrir() override {
        auto& ds = dataSet();
        // The stock switch and the stock type follow each other while the row is changed.
        ds.fieldByName("MOVIMENTA_ESTOQUE").onChange = [this](db::Field& f) {
            // Switching stock movement off forces the type to "Nenhum". Switching it on changes
            // nothing here, since the code cannot tell whether "Entrada" or "Saída" is meant;
            // valida looks for the pair left that way.
            auto& tipo = dataSet().fieldByName("TIPO_CONTROLE_ESTOQUE");
            if (f.asString() == QLatin1String("1") && tipo.asString() != QLatin1String("Nenhum")) {
                tipo.setAsString(QStringLiteral("Nenhum"));
            }
        };
        ds.fieldByName("TIPO_CONTROLE_ESTOQUE").onChange = [this](db::Field& f) {
            // An emptied type says nothing about stock, so the switch keeps its value.
            if (f.isNull()) {
                return;
            }
            const QString movimenta = f.asString() == QLatin1String("Nenhum") ? QStringLiteral("1") : QStringLiteral("2");
            auto& m = dataSet().fieldByName("MOVIMENTA_ESTOQUE");
            // The two handlers set each other's field, and these comparisons end the exchange.
            // Choosing "Entrada" while the switch is "1" sets it to "2", for which the other
            // handler does nothing. Switching to "1" sets "Nenhum", which computes "1" again,
            // finds it already there and stops.
            if (m.asString() != movimenta) {
                m.setAsString(movimenta);
            }
        };
        // The description boxes are plain edits made by linha, not part of the declaration, so
        // they are refreshed field by field after the row is opened.
        for (auto* c : campos_) {
            c->mostraNome();
        }
    }

    void novoRegistro() override {
        // A new row has its own codes, so the descriptions shown for the previous row have to be
        // refreshed as well.
        for (auto* c : campos_) {
            c->mostraNome();
        }
    }

    void valida() override {
        auto& ds = dataSet();
        // An empty value puts the cursor in the named control and throws Abort, so the checks
        // after it do not run. The order of the calls below is therefore the order in which the
        // user is asked.
        const auto exige = [this](const QString& valor, const QString& nome, const QString& foco) {
            if (verifica_campo_nao_informado(valor, nome)) {
                controle(foco)->setFocus();
                throw Abort();
            }
        };
        const auto texto = [&ds](const char* campo) { return ds.fieldByName(campo).asString(); };
        exige(texto("DESCRICAO"), QStringLiteral("Descrição da Natureza de Operação"), QStringLiteral("edtdescricao"));
        exige(texto("TIPO"), QStringLiteral("Tipo da Natureza de Operação"), QStringLiteral("cbtipo"));
        exige(texto("TIPO_CONTROLE_ESTOQUE"), QStringLiteral("Tipo do Controle do Estoque"),
              QStringLiteral("cbtipo_controle_estoque"));
        exige(texto("DESCRICAO_NOTA_FISCAL"), QStringLiteral("Descrição na Impressão da Nota Fiscal"),
              QStringLiteral("edtdescricao_nota_fiscal"));
        exige(texto("TRIBUTO_ICMS"), QStringLiteral("Tributo de ICMS da Natureza de Operação"),
              QStringLiteral("edttributo_icms"));
        // Reached when the switch was turned on while the type was already "Nenhum", which the
        // change handlers leave as it is. The opposite pair, "Entrada" with the switch off, is
        // corrected by them as soon as either field changes.
        if (texto("TIPO_CONTROLE_ESTOQUE") == QLatin1String("Nenhum") && texto("MOVIMENTA_ESTOQUE") == QLatin1String("2")) {
            controle(QStringLiteral("cbtipo_controle_estoque"))->setFocus();
            mostra_mensagem(QStringLiteral("O tipo de controle de estoque deve ser \"Entrada\" ou \"Saída\" para CFOPs que "
                                           "movimentam estoque de mercadorias. Verifique..."),
                            true);
        }
        if (geraSped()) {
            exige(texto("TRIBUTO_IPI"), QStringLiteral("Tributo do IPI da Natureza de Operação"),
                  QStringLiteral("edttributo_ipi"));
            exige(texto("TRIBUTO_PIS"), QStringLiteral("Tributo do PIS da Natureza de Operação"),
                  QStringLiteral("edttributo_pis"));
            exige(texto("TRIBUTO_COFINS"), QStringLiteral("Tributo do COFINS da Natureza de Operação"),
                  QStringLiteral("edttributo_cofins"));
        }
        // Blank codes are no codes: stored as null, never as blanks.
        for (const char* c : {"TRIBUTO_IPI", "TRIBUTO_PIS", "TRIBUTO_COFINS"}) {
            auto& f = ds.fieldByName(c);
            // A null field is left untouched; a value such as "  " becomes null.
            if (!f.isNull() && f.asString().trimmed().isEmpty()) {
                f.clear();
            }
        }
    }

private:
    // The code edit, its search button and its read-only description, on one line.
    forms::CampoCodigo* linha(const char* campo, const forms::Catalogo& cat, const std::function<bool()>& editavel) {
        // The edit must already exist under this name, so a column passed here has to be declared
        // in membro_natureza_operacao. The cast also needs that control to be a line edit, not a
        // combo or a check box.
        auto* edit = static_cast<QLineEdit*>(controle(nomeControle("edt", campo)));
        auto* botao = new QToolButton(this);
        botao->setObjectName(nomeControle("sb", campo));
        botao->setToolTip(QStringLiteral("Consulta"));
        botao->setText(QStringLiteral("..."));
        // Clicking the button leaves the focus in the edit, so the cursor does not move to the
        // button.
        botao->setFocusPolicy(Qt::NoFocus);
        auto* caixa = new QLineEdit(this);
        caixa->setObjectName(nomeControle("edtdesc_", campo));
        caixa->setReadOnly(true);
        caixa->setFocusPolicy(Qt::NoFocus);
        caixa->setFixedWidth(300);
        if (QByteArray(campo) == "LEGISLACAO") {
            // pressed is emitted before clicked, so the filter is already empty when the click
            // completes. F4 on this field clears it in the same way.
            connect(botao, &QToolButton::pressed, this, [] { filtro_relatorio.clear(); });
        }
        auto* coluna = formulario().layout();
        for (int i = 0; i < coluna->count(); ++i) {
            // An entry that is a widget or a spacer has no layout, and the cast then gives null
            // and the entry is skipped.
            auto* bloco = qobject_cast<QBoxLayout*>(coluna->itemAt(i)->layout());
            if (bloco && bloco->indexOf(edit) >= 0) {
                // Takes the edit out of its block without deleting it. It goes back in the same
                // block as the first item of a row, followed by the button and the description,
                // with the stretch holding them to the left.
                bloco->removeWidget(edit);
                auto* h = new QHBoxLayout;
                h->addWidget(edit);
                h->addWidget(botao);
                h->addWidget(caixa);
                h->addStretch();
                bloco->addLayout(h);
                // The edit stands in one block, and the layout has just been changed, so the
                // search ends here.
                break;
            }
        }
        // The three lists grow together, one entry per call, and must stay the same length: the F4
        // handler uses one index for edits_ and campos_, and the constructor takes the last box.
        caixas_.push_back(caixa);
        edits_.push_back(edit);
        auto* c = new forms::CampoCodigo(this, edit, botao, dataSet(), campo, "", cat, editavel);
        c->defineCaixaNome(caixa);
        campos_.push_back(c);
        return c;
    }

    std::vector<forms::CampoCodigo*> campos_;
    std::vector<QLineEdit*> caixas_;
    std::vector<QLineEdit*> edits_;
};

}  // namespace

// Declares the natures' registration and lookup windows. The extras follow the order in which they
// are added: the two combos, the invoice description and the legislation, then the tax codes and
// the switches from their tables.
catalogos::Membro membro_natureza_operacao() {
    catalogos::Membro m;
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_natureza_operacao");
    d.titulo = QStringLiteral("Cadastro da Natureza de Operação");
    d.tela_consulta = QStringLiteral("frmcons_natureza_operacao");
    d.tabela = "CAD_NATUREZA_OPERACAO";
    // The lookup sets the same flag below; the two must agree, or it would list rows on a
    // different basis from the one the registration uses.
    d.por_empresa = true;
    d.chave = forms::FonteChave::Texto;
    // The length of the mask "#.###.##" with its two dots, as in "5.102.00". The lookup's code
    // prompt uses 8 too.
    d.largura_chave = 8;
    d.rotulo_chave = QStringLiteral("C.F.O.P.");
    d.rotulo_chave_vazia = QStringLiteral("Código da Natureza de Operação");
    d.descricao = ui::edit("edtdescricao", QStringLiteral("Descrição da Natureza de Operação"), "DESCRICAO", 407)
                      .maiusculas()
                      .obrigatorio()
                      .maximo(80);
    d.extras = {
        ui::combo("cbtipo", QStringLiteral("Tipo"), "TIPO", 120, {QStringLiteral("Entrada"), QStringLiteral("Saída")})
            .obrigatorio(),
        ui::combo("cbtipo_controle_estoque", QStringLiteral("Tipo Controle Estoque"), "TIPO_CONTROLE_ESTOQUE", 120,
                  {QStringLiteral("Entrada"), QStringLiteral("Saída"), QStringLiteral("Nenhum")})
            .obrigatorio(),
        ui::edit("edtdescricao_nota_fiscal", QStringLiteral("Descrição na Impressão da Nota Fiscal"),
                 "DESCRICAO_NOTA_FISCAL", 407)
            .maiusculas()
            .obrigatorio()
            .maximo(50),
        ui::edit("edtlegislacao", QStringLiteral("Legislação"), "LEGISLACAO", 60),
    };
    for (const CodigoFiscal& c : kCodigos) {
        auto e = ui::edit("", QString::fromUtf8(c.rotulo), c.campo, 50)
                     .maiusculas()
                     .maximo(c.largura);
        // The name is set after the edit is built because it is a computed QString; the window's
        // linha looks for exactly this name.
        e.nome = nomeControle("edt", c.campo);
        if (c.exigido) {
            e.obrigatorio();
        }
        d.extras.push_back(e);
    }
    for (const Chave& c : kChaves) {
        auto k = ui::check("", QString::fromUtf8(c.rotulo), c.campo);
        k.nome = nomeControle("cb", c.campo);
        d.extras.push_back(k);
        // Each switch gets a stored value on a new row: MOVIMENTA_ESTOQUE starts at "2" and
        // INCIDE_IPI at "1".
        d.padroes.emplace_back(c.campo, c.padrao_ligado ? QStringLiteral("2") : QStringLiteral("1"));
    }
    d.rotulo_vazio = QStringLiteral("Descrição da Natureza de Operação");
    d.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir a Natureza de Operação");
    d.item_exclusao = QStringLiteral("Natureza de Operação");
    d.mensagem_inexistente = QStringLiteral("Cadastro da Natureza de Operação não Informado ou Inexistente. Verifique...");
    d.campos_teclas = {QStringLiteral("edtdescricao_nota_fiscal")};
    // The factory holds its own copy of the declaration as it stands here, so a setting added to d
    // further down would not reach the window. Each call makes a new window from that copy.
    m.fabrica_cadastro = [d](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcad_natureza_operacao>(d, pai);
    };

    auto& c = m.consulta;
    c.tela = d.tela_consulta;
    c.titulo = QStringLiteral("Consulta das Naturezas de Operação");
    c.tabela = d.tabela;
    c.por_empresa = true;
    c.chave_texto = true;
    // The same width as the description edit's maximum of 80.
    c.tamanho_descricao = 80;
    c.titulo_descricao = QStringLiteral("Descrição da Natureza de Operação");
    c.colunas_adicionais = {{"DESCRICAO_NOTA_FISCAL", QStringLiteral("Descrição na Nota Fiscal"), 200}};
    c.tipo_prompt_codigo = QStringLiteral("natureza operacao");
    c.tamanho_prompt_codigo = 8;
    c.minimo_registros = 19;
    return m;
}

}  // namespace zx::cadastros_fiscais
