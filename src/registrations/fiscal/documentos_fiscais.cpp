// The fiscal document models and situations, and the freight and payment indicators of the
// NF-e and of SPED: small company-less code tables kept by the family as declarations. The
// NF-e rows name the SPED indicator that stands for them through one link field.

#include "common/mensagens.h"
#include "forms/campo_codigo.h"
#include "platform/ui/abort.h"
#include "registrations/fiscal/fiscal.h"

#include <QDialog>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace zx::cadastros_fiscais {
namespace {

// What an NF-e table adds: the SPED indicator standing for its row.
struct Ligacao {
    const char* campo;          // INDICADOR_TIPO_FRETE
    const char* edit;           // its edit
    const char* nome;           // the indicator's description, joined
    const char* caixa;          // the read-only box showing it
    const char* botao;          // the search button beside the link
    const char* tabela;         // the SPED table
    const char* sujeito;        // indicador_tipo_frete: its windows frmcad_/frmcons_
    const char* rotulo;         // "Ind. Tipo Frete"
    const char* rotulo_nome;    // the read-only box with the indicator's description
    const char* obrigatorio;    // the name of the required-field message
};

// Window for the tables whose row carries a link. The link's own edit is already on the form,
// declared as an extra by deTabela; this class adds what surrounds it: the joined description, the
// search button and the lookup that fills both.
class JanelaIndicadorNfe : public forms::JanelaCadastro {
public:
    JanelaIndicadorNfe(forms::DeclaracaoCadastro d, Ligacao l, QWidget* pai)
        : forms::JanelaCadastro(std::move(d), pai), l_(l) {
        const std::string campo = l_.campo;
        // For kFrete the select reads INDICADOR_TIPO_FRETE from CAD_MODALIDADE_FRETE as N and
        // joins CAD_INDICADOR_TIPO_FRETE as S, whose DESCRICAO comes back as
        // DESCRICAO_INDICADOR_TIPO_FRETE. The LEFT JOIN matters: with an inner join, a row whose
        // link is null or names no indicator would not load at all. Table and column names cannot
        // be bound as parameters, so they are joined into the text from the constants below; only
        // the key is a parameter.
        provider().setSql("SELECT N.CADASTRO, N.DESCRICAO, N." + campo + ", N.INATIVO, S.DESCRICAO AS " + l_.nome +
                          " FROM " + declaracao().tabela + " N LEFT JOIN " + l_.tabela + " S ON S.CADASTRO = N." +
                          campo + " WHERE N.CADASTRO = :CADASTRO");
        // Reopened so that the dataset takes its fields from the new select. The box and the code
        // field below name the joined column, so this has to come before them.
        dataSet().close();
        dataSet().open();
        // The cast relies on ui::edit producing a line edit; another kind of control here would
        // make it undefined.
        auto* caixa = static_cast<QLineEdit*>(
            formulario().adiciona(ui::edit(l_.caixa, QString::fromUtf8(l_.rotulo_nome), l_.nome, 407)));
        caixa->setReadOnly(true);
        // Without focus the box is skipped by Tab, so the cursor goes from the link to the next
        // field that can be typed in.
        caixa->setFocusPolicy(Qt::NoFocus);
        // The window is the button's parent and deletes it, so no pointer to it is kept.
        auto* botao = new QToolButton(this);
        botao->setObjectName(QLatin1String(l_.botao));
        botao->setToolTip(QStringLiteral("Consulta"));
        botao->setText(QStringLiteral("..."));
        formulario().layout()->addWidget(botao);
        forms::Catalogo sped;
        // The subject gives both window names: "indicador_tipo_frete" becomes
        // frmcad_indicador_tipo_frete and frmcons_indicador_tipo_frete, the same names deTabela
        // gives that table's own windows. The two spellings must stay equal.
        sped.tela_cadastro = QStringLiteral("frmcad_") + QLatin1String(l_.sujeito);
        sped.tela_consulta = QStringLiteral("frmcons_") + QLatin1String(l_.sujeito);
        sped.tabela = l_.tabela;
        // Code 0 is a real row in these tables, so 0 cannot also mean that nothing was picked.
        sped.nada_escolhido = -1;
        // An emptied or unknown code leaves the link empty (never code 0), so "Gravar" asks for it.
        new forms::CampoCodigo(this, static_cast<QLineEdit*>(controle(QLatin1String(l_.edit))), botao, dataSet(),
                               campo, l_.nome, sped, [this] { return emAlteracao(); });
    }

protected:
    // The inherited checks run first, so a missing description is reported before a missing link.
    // The link is read from the dataset, not from the edit's text. When it is empty the cursor
    // goes to its edit and Abort leaves the caller's save.
    void valida() override {
        forms::JanelaCadastro::valida();
        if (verifica_campo_nao_informado(dataSet().fieldByName(l_.campo).asString(), QString::fromUtf8(l_.obrigatorio))) {
            controle(QLatin1String(l_.edit))->setFocus();
            throw Abort();
        }
    }

private:
    // A copy of pointers only. They point to string literals, which live as long as the program,
    // so the copy stays valid however the window was made.
    Ligacao l_;
};

// One row describes one table kept by an integer code and a description, and deTabela turns it
// into a registration window and a lookup. Captions hold UTF-8 text and go through fromUtf8; the
// subject is plain ASCII, so fromLatin1 reads it unchanged.
struct Tabela {
    const char* sujeito;
    const char* tabela;
    int tamanho;  // the description column's width: a stored text is saved back whole
    const char* titulo_cadastro;
    const char* titulo_consulta;
    const char* rotulo;          // the description's caption
    const char* rotulo_vazio;
    const char* pergunta;
    const char* item;
    const char* inexistente;
    const char* titulo_grade;    // the lookup's description column
    // Null for a table that stands alone; otherwise the window becomes a JanelaIndicadorNfe with
    // one more required edit.
    const Ligacao* ligacao;
};

// Filled by position, and each member is a const char*, so two swapped texts still compile. Check
// the order against Ligacao when editing.
const Ligacao kFrete{"INDICADOR_TIPO_FRETE", "edtindicador_tipo_frete", "DESCRICAO_INDICADOR_TIPO_FRETE",
                     "edtdescricao_indicador_tipo_frete", "sbindicador_tipo_frete", "CAD_INDICADOR_TIPO_FRETE", "indicador_tipo_frete", "Ind. Tipo Frete",
                     "Descrição do Indicador do Tipo do Frete do SPED FISCAL",
                     "Indicador do Tipo de Frete do SPED FISCAL"};
// The third text is an alias the select creates, not a column of the table. The select, the box
// and the code field take it from here, so it can be renamed in this one place.
const Ligacao kPagamento{"INDICADOR_TIPO_PAGAMENTO", "edtindicador_tipo_pagamento", "DESCRICAO_INDICADOR_PAGAMENTO",
                         "edtdescricao_indicador_tipo_pagamento", "sbindicador_tipo_pagamento", "CAD_INDICADOR_TIPO_PAGAMENTO", "indicador_tipo_pagamento",
                         "Ind. Tipo Pagto", "Descrição do Indicador do Tipo de Pagamento do SPED FISCAL",
                         "Indicador do Tipo de Pagamento do SPED FISCAL"};

// The order here is the order in which membros_documentos_fiscais hands the members out. The third
// text-free value is the description's width, 100 or 50, used for both the edit and the lookup.
const Tabela kTabelas[] = {
    {"situacao_documento_fiscal", "CAD_SITUACAO_DOCUMENTO_FISCAL", 100, "Cadastro da Situação do Documento Fiscal",
     "Consulta da Situação do Documento Fiscal", "Descrição da Situação do Documento Fiscal",
     "Descrição do Situação do Documento Fiscal", "Desejas Realmente Excluir o Situação do Documento Fiscal",
     "Situação do Documento Fiscal",
     "Cadastro do Situação do Documento Fiscal não Informado ou Inexistente. Verifique...",
     "Descrição da Situação do Documento Fiscal", nullptr},
    {"indicador_tipo_frete", "CAD_INDICADOR_TIPO_FRETE", 100, "Cadastro do Indicador do Tipo do Frete do SPED FISCAL",
     "Consulta do Indicador do Tipo de Frete do SPED FISCAL", "Descrição do Indicador do Tipo do Frete  do SPED FISCAL",
     "Indicador do Tipo do Frete", "Desejas Realmente Excluir o Indicador do Tipo do Frete",
     "Indicador do Tipo do Frete",
     "Cadastro do Indicador do Tipo do Frete não Informado ou Inexistente. Verifique...",
     "Descrição do Indicador do Tipo de Frete do SPED FISCAL", nullptr},
    {"modalidade_frete", "CAD_MODALIDADE_FRETE", 100, "Cadastro da Modalidade do Frete da NFe",
     "Consulta da Modalidade do Frete da NFe", "Descrição do Modalidade do Frete da NFe",
     "Descrição da Modalidade do Frete da NFe", "Desejas Realmente Excluir a Modalidade do Frete",
     "Modalidade do Frete", "Cadastro da Modalidade do Frete não Informado ou Inexistente. Verifique...",
     "Descrição da Modalidade do Frete da NFe", &kFrete},
    {"indicador_tipo_pagamento", "CAD_INDICADOR_TIPO_PAGAMENTO", 50,
     "Cadastro do Indicador do Tipo do Pagamento do SPED FISCAL",
     "Consulta do Indicador do Tipo de Pagamento do SPED FISCAL",
     "Descrição do Indicador do Tipo do Pagamento do SPED FISCAL", "Indicador do Tipo do Pagamento",
     "Desejas Realmente Excluir o Indicador do Tipo do Pagamento", "Indicador do Tipo do Pagamento",
     "Cadastro do Indicador do Tipo do Pagamento não Informado ou Inexistente. Verifique...",
     "Descrição do Tipo do Indicador de Pagamento do SPED FISCAL", nullptr},
    {"indicador_forma_pagamento", "CAD_INDICADOR_FORMA_PAGAMENTO", 50,
     "Cadastro do Indicador da Forma de Pagamento da NFe", "Consulta do Indicador da Forma de Pagamento da NFe",
     "Descrição do Indicador da Forma de Pagamento da NFe", "Indicador da Forma de Pagamento da NFe",
     "Desejas Realmente Excluir o Indicador da Forma de Pagamento", "Indicador da Forma de Pagamento",
     "Cadastro do Indicador da Forma de Pagamento não Informado ou Inexistente. Verifique...",
     "Descrição do Indicador da Forma de Pagamento da NFe", &kPagamento},
};

// The integer-key variant with a proposed code: the table's highest code plus 1, 0 a valid
// code and -1 nothing chosen.
catalogos::Membro deTabela(const Tabela& t) {
    const QString sujeito = QString::fromLatin1(t.sujeito);
    catalogos::Membro m;
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_") + sujeito;
    d.titulo = QString::fromUtf8(t.titulo_cadastro);
    d.tela_consulta = QStringLiteral("frmcons_") + sujeito;
    d.tabela = t.tabela;
    d.chave = forms::FonteChave::MaiorMaisUm;
    d.descricao = ui::edit("edtdescricao", QString::fromUtf8(t.rotulo), "DESCRICAO", 407)
                      .maiusculas()
                      .obrigatorio()
                      .maximo(t.tamanho);
    // Taken by modalidade_frete and indicador_forma_pagamento, the two rows with a link. For the
    // other rows fabrica_cadastro is left as the member was built.
    if (t.ligacao) {
        d.extras = {ui::edit(t.ligacao->edit, QString::fromUtf8(t.ligacao->rotulo), t.ligacao->campo, 80)
                        .maiusculas()
                        .obrigatorio()};
        const Ligacao l = *t.ligacao;
        m.fabrica_cadastro = [d, l](QWidget* pai) -> std::unique_ptr<QDialog> {
            return std::make_unique<JanelaIndicadorNfe>(d, l, pai);
        };
    }
    d.rotulo_vazio = QString::fromUtf8(t.rotulo_vazio);
    d.pergunta_exclusao = QString::fromUtf8(t.pergunta);
    d.item_exclusao = QString::fromUtf8(t.item);
    d.mensagem_inexistente = QString::fromUtf8(t.inexistente);
    d.nada_escolhido = -1;

    auto& c = m.consulta;
    // Copied from the registration side, so the window it asks for and the one declared here
    // cannot drift apart.
    c.tela = d.tela_consulta;
    c.titulo = QString::fromUtf8(t.titulo_consulta);
    c.tabela = t.tabela;
    // The same number that limits the description edit.
    c.tamanho_descricao = t.tamanho;
    c.titulo_descricao = QString::fromUtf8(t.titulo_grade);
    c.nada_escolhido = -1;
    return m;
}

}  // namespace

// Built by hand instead of from kTabelas because its key is a typed text of two characters, not a
// number proposed from the highest code. For the same reason it sets no -1 for nothing chosen:
// that value belongs to the integer keys.
catalogos::Membro membro_modelo_documento_fiscal() {
    catalogos::Membro m;
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_modelo_documento_fiscal");
    d.titulo = QStringLiteral("Cadastro do Modelo do Documento Fiscal");
    d.tela_consulta = QStringLiteral("frmcons_modelo_documento_fiscal");
    d.tabela = "CAD_MODELO_DOCUMENTO_FISCAL";
    d.chave = forms::FonteChave::Texto;
    // The lookup's code prompt, tamanho_prompt_codigo below, has the same width; change both
    // together.
    d.largura_chave = 2;
    d.rotulo_chave = QStringLiteral("Modelo");
    d.rotulo_chave_vazia = QStringLiteral("Código do Modelo do Documento Fiscal");
    // The column's width: a stored description longer than 50 is saved back whole.
    d.descricao = ui::edit("edtdescricao", QStringLiteral("Descrição do Modelo do Documento Fiscal"), "DESCRICAO", 407)
                      .maiusculas()
                      .obrigatorio()
                      .maximo(100);
    d.rotulo_vazio = QStringLiteral("Descrição do Modelo do Documento Fiscal");
    d.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir o Modelo do Documento Fiscal");
    d.item_exclusao = QStringLiteral("Modelo do Documento Fiscal");
    d.mensagem_inexistente =
        QStringLiteral("Cadastro do Modelo do Documento Fiscal não Informado ou Inexistente. Verifique...");

    auto& c = m.consulta;
    c.tela = d.tela_consulta;
    c.titulo = QStringLiteral("Consulta do Modelo do Documento Fiscal");
    c.tabela = d.tabela;
    c.chave_texto = true;
    // Equal to the maximum of the description edit above.
    c.tamanho_descricao = 100;
    c.titulo_descricao = QStringLiteral("Descrição do Modelo do Documento Fiscal");
    c.tamanho_prompt_codigo = 2;
    return m;
}

// The document models come first, then the rows of kTabelas in their order: six members, with
// modalidade_frete, the third row, at index 3.
std::vector<catalogos::Membro> membros_documentos_fiscais() {
    std::vector<catalogos::Membro> l{membro_modelo_documento_fiscal()};
    for (const Tabela& t : kTabelas) {
        l.push_back(deTabela(t));
    }
    return l;
}

}  // namespace zx::cadastros_fiscais
