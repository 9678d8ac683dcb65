// The company's legislation texts and fiscal entry observations, and the shared IPI framing
// codes: long texts in a memo, listed whole in memory by their lookups.

#include "common/mensagens.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "platform/ui/abort.h"
#include "platform/ui/formulario.h"
#include "registrations/fiscal/fiscal.h"
#include "platform/db/statement.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace zx::cadastros_fiscais {
namespace {

// These memos take no line break: Enter moves on as in an edit, and the caret starts at the end.
class MemoSemQuebra : public QObject {
public:
    // The memo is the parent and deletes this filter with itself, which is why callers create it
    // with a bare new and keep no pointer.
    explicit MemoSemQuebra(QPlainTextEdit* memo) : QObject(memo), memo_(memo) { memo->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(e)->key();
            // Key_Return is the main key and Key_Enter the one on the numeric keypad; both must be
            // caught. Returning true consumes the press, so the memo never gets to insert a line
            // break.
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                ui::focaProximoControle(memo_);
                return true;
            }
        } else if (e->type() == QEvent::FocusIn) {
            // Falls through to return false, so the memo still receives the focus event and
            // handles it as usual.
            memo_->moveCursor(QTextCursor::End);
        }
        return false;
    }

private:
    // Not owned: the memo is this object's parent.
    QPlainTextEdit* memo_;
};

// A text of 256 characters or more is refused with its length (line breaks count).
void confereTamanho(forms::JanelaCadastro& j, const QString& sujeito) {
    // Measures the field's value, not the memo's text. QString counts UTF-16 units, so a character
    // outside the basic plane counts as two. A size of 255 passes and 256 is refused.
    const int n = static_cast<int>(j.dataSet().fieldByName("DESCRICAO").asString().size());
    if (n >= 256) {
        // The window must hold a memo named medescricao, as the declarations that use this check
        // do. Focus is set before the message, so the caret is already on the text to be
        // shortened.
        j.findChild<QPlainTextEdit*>(QStringLiteral("medescricao"))->setFocus();
        mostra_mensagem(QStringLiteral("A descrição da ") + sujeito + QStringLiteral(" esta com ") + QString::number(n) +
                            QLatin1Char('\r') + QStringLiteral("Só podem ser informados 255 caracteres. ") +
                            QLatin1Char('\r') + QStringLiteral("Altere a informação para poder Gravar o Registro."),
                        true);
    }
}

class Tfrmcad_legislacao : public forms::JanelaCadastro {
public:
    Tfrmcad_legislacao(forms::DeclaracaoCadastro d, QWidget* pai) : forms::JanelaCadastro(std::move(d), pai) {
        // The lookup goes by object name, so it depends on the base constructor having built the
        // controls and on the name given to ui::memo in membro_legislacao.
        new MemoSemQuebra(findChild<QPlainTextEdit*>(QStringLiteral("medescricao")));
    }

protected:
    void valida() override {
        // The base checks come first, then the kind, then the length; a failure that throws keeps
        // the later checks from running, so the user deals with one problem at a time.
        forms::JanelaCadastro::valida();
        // True means the kind is missing. The combo gets the focus and Abort leaves valida before
        // the length is looked at.
        if (verifica_campo_nao_informado(dataSet().fieldByName("TIPO_LANCAMENTO").asString(),
                                         QStringLiteral("Tipo do Lançamento da Legislação"))) {
            controle(QStringLiteral("cbtipo_lancamento"))->setFocus();
            throw Abort();
        }
        confereTamanho(*this, QStringLiteral("Legislação"));
    }
};

class Tfrmcad_observacao_lancamento_fiscal : public forms::JanelaCadastro {
public:
    Tfrmcad_observacao_lancamento_fiscal(forms::DeclaracaoCadastro d, QWidget* pai)
        : forms::JanelaCadastro(std::move(d), pai) {
        new MemoSemQuebra(findChild<QPlainTextEdit*>(QStringLiteral("medescricao")));
    }

protected:
    // Unlike a legislation text, an observation has no kind to check, so only the length is added
    // to the base checks.
    void valida() override {
        forms::JanelaCadastro::valida();
        confereTamanho(*this, QStringLiteral("Observação do Lançamento Fiscal"));
    }
};

// The framing and CEST descriptions are turned to upper case when the memo is left.
class Tfrmcad_cenq : public forms::JanelaCadastro {
public:
    Tfrmcad_cenq(forms::DeclaracaoCadastro d, QWidget* pai) : forms::JanelaCadastro(std::move(d), pai) {
        // Must be set before the window installs itself as a filter below, because eventFilter
        // recognises the memo by comparing against this pointer.
        memo_ = findChild<QPlainTextEdit*>(QStringLiteral("medescricao"));
        new MemoSemQuebra(memo_);
        // Qt calls the filter installed last first, so this window sees the memo's events ahead of
        // MemoSemQuebra. The two do not compete: this one acts on FocusOut, the other on KeyPress
        // and FocusIn.
        memo_->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override {
        // A read-only memo is left as it is, so merely passing through it cannot change the
        // record.
        if (alvo == memo_ && e->type() == QEvent::FocusOut && !memo_->isReadOnly()) {
            const QString maiusculo = converte_maiusculas(memo_->toPlainText());
            // Writes only when the conversion changes something: leaving "abc" stores "ABC", while
            // leaving "ABC" touches neither the memo nor the data set. Without this test, just
            // tabbing through the memo would put a browsed record into edit.
            if (maiusculo != memo_->toPlainText()) {
                memo_->setPlainText(maiusculo);
                auto& campo = dataSet().fieldByName("DESCRICAO");
                // Only a browsed record needs edit(); one already being edited or inserted keeps
                // its state. This has to come before the field is assigned.
                if (dataSet().state() == db::ClientDataSet::State::Browse) {
                    dataSet().edit();
                }
                campo.setAsString(maiusculo);
            }
        }
        // The event goes on to the base in every case, and its answer decides whether the memo
        // still receives it.
        return forms::JanelaCadastro::eventFilter(alvo, e);
    }

private:
    QPlainTextEdit* memo_ = nullptr;
};

// The CESTs of an NCM: those with a line holding the whole code or its first 7, 6, 5, 4 or 2
// characters. The caller's NCM is bound, never written into the statement.
class Tfrmcons_cest : public forms::JanelaConsulta {
public:
    using forms::JanelaConsulta::JanelaConsulta;

protected:
    // Decides on the same test as parametrosLista: the placeholders exist in the statement exactly
    // when the filter is not blank. Change one test and the other must follow, or parameters are
    // bound that the statement lacks, or left unbound. A blank filter adds no condition and lists
    // every CEST.
    std::string condicao() const override {
        if (filtro_relatorio.trimmed().isEmpty()) {
            return {};
        }
        // EXISTS rather than a join keeps a CEST to one row even when several of its lines match
        // the NCM.
        return "EXISTS (SELECT 1 FROM CAD_IT_CEST I WHERE I.CADASTRO = CAD_CEST.CADASTRO AND "
               "I.CLASSIFICACAO_FISCAL IN (:NCM, :NCM7, :NCM6, :NCM5, :NCM4, :NCM2))";
    }
    void parametrosLista(db::Statement& st) const override {
        if (filtro_relatorio.trimmed().isEmpty()) {
            return;
        }
        st.param("NCM") = filtro_relatorio;
        // For "12345678" this binds 1234567, 123456, 12345, 1234 and 12. QString::left returns the
        // whole text when it is shorter than n, so for "1234" the parameters NCM7 to NCM4 all hold
        // "1234" and NCM2 holds "12". The numbers must match the placeholder names in condicao.
        for (int n : {7, 6, 5, 4, 2}) {
            st.param("NCM" + std::to_string(n)) = filtro_relatorio.left(n);
        }
    }
};

// Makes a factory for any window class built from a declaration and a parent. The declaration is
// copied into the closure, so it outlives the local member it came from; call this once d is
// completely filled in.
template <class T>
std::function<std::unique_ptr<QDialog>(QWidget*)> fabrica(const forms::DeclaracaoCadastro& d) {
    return [d](QWidget* pai) -> std::unique_ptr<QDialog> { return std::make_unique<T>(d, pai); };
}

}  // namespace

catalogos::Membro membro_legislacao() {
    catalogos::Membro m;
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_legislacao");
    d.titulo = QStringLiteral("Cadastro da Legislação");
    d.tela_consulta = QStringLiteral("frmcons_legislacao");
    d.tabela = "CAD_LEGISLACAO";
    d.por_empresa = true;
    d.chave = forms::FonteChave::Gerador;
    d.descricao = ui::memo("medescricao", QStringLiteral("Descrição da Legislação"), "DESCRICAO", 407, 90)
                      .maiusculas()
                      .obrigatorio();
    // The two values are also the ones the lookup's condition compares with and writes into its
    // SQL; rename one here and the filter below must change with it.
    d.extras = {ui::combo("cbtipo_lancamento", QStringLiteral("Tipo Lançamento"), "TIPO_LANCAMENTO", 150,
                          {QStringLiteral("Venda"), QStringLiteral("Compra")})
                    .obrigatorio()};
    d.rotulo_vazio = QStringLiteral("Descrição da Legislação");
    d.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir a Legislação");
    d.exclusao_pelo_codigo = true;
    d.item_exclusao = QStringLiteral("Legislação");
    d.mensagem_inexistente = QStringLiteral("Cadastro da Legislação não Informado ou Inexistente. Verifique...");
    d.semente_descricao = false;
    d.limpa_filtro_consulta = true;
    // Comes after the last assignment to d, since the factory keeps its own copy.
    m.fabrica_cadastro = fabrica<Tfrmcad_legislacao>(d);

    auto& c = m.consulta;
    c.tela = d.tela_consulta;
    c.titulo = QStringLiteral("Consulta das Legislações");
    c.tabela = d.tabela;
    c.por_empresa = true;
    c.em_memoria = true;
    c.tamanho_descricao = 150;
    c.titulo_descricao = QStringLiteral("Descrição da Legislação");
    c.colunas_adicionais = {{"TIPO_LANCAMENTO", QStringLiteral("Tipo Lançto"), 80}};
    // Only the two kinds narrow the list, each by a constant condition; anything else lists all.
    c.condicao = [] {
        // The comparison is exact and case-sensitive: "Venda" narrows the list, while "VENDA" or
        // an empty filter falls through to the full list. Because the filter is only compared and
        // never pasted in, no parameter is needed.
        if (filtro_relatorio == QLatin1String("Venda")) {
            return std::string("TIPO_LANCAMENTO = 'Venda'");
        }
        if (filtro_relatorio == QLatin1String("Compra")) {
            return std::string("TIPO_LANCAMENTO = 'Compra'");
        }
        // The lambda's return type is deduced, so every branch has to return std::string; a bare
        // literal in one of them would not compile.
        return std::string();
    };
    return m;
}

catalogos::Membro membro_observacao_fiscal() {
    // One subject feeds the titles, labels and messages of both the window and the lookup, so
    // their wording stays in step.
    const QString sujeito = QStringLiteral("Observação do Lançamento Fiscal");
    catalogos::Membro m;
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_observacao_lancamento_fiscal");
    d.titulo = QStringLiteral("Cadastro da ") + sujeito;
    d.tela_consulta = QStringLiteral("frmcons_observacao_lancamento_fiscal");
    d.tabela = "CAD_OBSERVACAO_FISCAL";
    d.por_empresa = true;
    d.chave = forms::FonteChave::Gerador;
    // Not marked maiusculas, unlike the legislation's memo.
    d.descricao = ui::memo("medescricao", QStringLiteral("Descrição da ") + sujeito, "DESCRICAO", 407, 90).obrigatorio();
    d.rotulo_vazio = QStringLiteral("Descrição da ") + sujeito;
    d.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir a ") + sujeito;
    d.exclusao_pelo_codigo = true;
    d.item_exclusao = sujeito;
    d.mensagem_inexistente = QStringLiteral("Cadastro da ") + sujeito + QStringLiteral(" não Informado ou Inexistente. Verifique...");
    d.semente_descricao = false;
    m.fabrica_cadastro = fabrica<Tfrmcad_observacao_lancamento_fiscal>(d);

    auto& c = m.consulta;
    c.tela = d.tela_consulta;
    c.titulo = QStringLiteral("Consulta da ") + sujeito;
    c.tabela = d.tabela;
    c.por_empresa = true;
    c.em_memoria = true;
    c.tamanho_descricao = 150;
    c.titulo_descricao = QStringLiteral("Descrição da ") + sujeito;
    return m;
}

catalogos::Membro membro_cenq() {
    catalogos::Membro m;
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_cenq");
    d.titulo = QStringLiteral("Cadastro do Enquadramento do IPI ( CENQ )");
    d.tela_consulta = QStringLiteral("frmcons_cenq");
    d.tabela = "CAD_CENQ";
    // The key is a text code of width 3, where the legislation and the observations take theirs
    // from FonteChave::Gerador.
    d.chave = forms::FonteChave::Texto;
    d.largura_chave = 3;
    d.rotulo_chave_vazia = QStringLiteral("Código do Enquadramento do IPI");
    // The memo's text is the lookup's seed: the keys stay in the code field.
    d.teclas_descricao = false;
    // The memo carries no maiusculas mark because Tfrmcad_cenq does the conversion itself when the
    // focus leaves.
    d.descricao = ui::memo("medescricao", QStringLiteral("Descrição do Cadastro do Enquadramento do IPI"), "DESCRICAO",
                           407, 90)
                      .obrigatorio();
    // Not marked obrigatorio, unlike the legislation's kind.
    d.extras = {ui::combo("cbgrupo_cst", QStringLiteral("Tipo"), "GRUPO_CST", 150,
                          {QStringLiteral("IMUNIDADE"), QStringLiteral("SUSPENSÃO"), QStringLiteral("ISENÇÃO"),
                           QStringLiteral("REDUÇÃO"), QStringLiteral("OUTROS")})};
    d.rotulo_vazio = QStringLiteral("Descrição do Enquadramento do IPI");
    d.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir o Enquadramento do IPI");
    d.item_exclusao = QStringLiteral("Enquadramento do IPI");
    d.mensagem_inexistente =
        QStringLiteral("Cadastro do Enquadramento do IPI não Informado ou Inexistente. Verifique...");
    m.fabrica_cadastro = fabrica<Tfrmcad_cenq>(d);

    auto& c = m.consulta;
    c.tela = d.tela_consulta;
    c.titulo = QStringLiteral("Consulta do Cadastro de Enquadramento do IPI");
    c.tabela = d.tabela;
    c.chave_texto = true;
    c.em_memoria = true;
    c.tamanho_descricao = 150;
    c.titulo_descricao = QStringLiteral("Descrição do Cadastro de Enquadramento do IPI");
    c.tamanho_prompt_codigo = 10;
    return m;
}

catalogos::Membro membro_cest() {
    catalogos::Membro m;
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_cest");
    d.titulo = QStringLiteral("Cadastro do Código Especificador da Substituição Tributária ( CEST )");
    d.tela_consulta = QStringLiteral("frmcons_cest");
    d.tabela = "CAD_CEST";
    d.chave = forms::FonteChave::Texto;
    d.largura_chave = 10;
    d.rotulo_chave_vazia = QStringLiteral("Código do CEST");
    d.teclas_descricao = false;
    d.descricao = ui::memo("medescricao", QStringLiteral("Descrição do Código Especificador da Substituição Tributária"),
                           "DESCRICAO", 407, 90)
                      .obrigatorio();
    d.rotulo_vazio = QStringLiteral("Descrição do CEST");
    d.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir o CEST");
    d.item_exclusao = QStringLiteral("CEST");
    d.mensagem_inexistente = QStringLiteral("Cadastro do CEST não Informado ou Inexistente. Verifique...");
    d.limpa_filtro_consulta = true;
    // The CEST shares the framing window class. That works because the class relies only on a memo
    // named medescricao and a field DESCRICAO, and both declarations provide them; keep those
    // names if either declaration changes.
    m.fabrica_cadastro = fabrica<Tfrmcad_cenq>(d);

    auto& c = m.consulta;
    c.tela = d.tela_consulta;
    c.titulo = QStringLiteral("Consulta do Código Especificador da Subsituição Tributária ( CEST )");
    c.tabela = d.tabela;
    c.chave_texto = true;
    c.em_memoria = true;
    c.tamanho_descricao = 150;
    c.titulo_descricao = QStringLiteral("Descrição do Código Especificador da Substituição Tributária");
    c.tamanho_prompt_codigo = 10;
    // This lookup needs its own class because its condition takes bound parameters, whereas the
    // legislation gets by with constant conditions in c.condicao. As with the window factories, c
    // is copied, so it must be complete by this point.
    m.fabrica_consulta = [c](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcons_cest>(c, pai);
    };
    return m;
}

// Sets neither factory: a plain upper-case edit of at most 50 characters needs no behaviour beyond
// what the declarations describe.
catalogos::Membro membro_regime_tributario() {
    catalogos::Membro m;
    auto& d = m.cadastro;
    d.tela = QStringLiteral("frmcad_regime_tributario");
    d.titulo = QStringLiteral("Cadastro do Regime Tributário");
    d.tela_consulta = QStringLiteral("frmcons_regime_tributario");
    d.tabela = "CAD_REGIME_TRIBUTARIO";
    d.chave = forms::FonteChave::Gerador;
    d.descricao = ui::edit("edtdescricao", QStringLiteral("Descrição do Regime Tributário"), "DESCRICAO", 407)
                      .maiusculas()
                      .obrigatorio()
                      .maximo(50);
    d.rotulo_vazio = QStringLiteral("Descrição do Regime Tributário");
    d.pergunta_exclusao = QStringLiteral("Desejas Realmente Excluir o Regime Tributário");
    d.item_exclusao = QStringLiteral("Regime Tributário");
    d.mensagem_inexistente = QStringLiteral("Cadastro do Regime Tributário não Informado ou Inexistente. Verifique...");

    auto& c = m.consulta;
    c.tela = d.tela_consulta;
    c.titulo = QStringLiteral("Consulta dos Regimes Tributários");
    c.tabela = d.tabela;
    c.titulo_descricao = QStringLiteral("Descrição do Regime Tributário");
    return m;
}

// The order of the calls is the order of the resulting list: the five tax tables first, then the
// nine members added one by one, then the fiscal documents.
std::vector<catalogos::Membro> membros() {
    std::vector<catalogos::Membro> l = membros_tributos();
    l.push_back(membro_regime_tributario());
    l.push_back(membro_legislacao());
    l.push_back(membro_cenq());
    l.push_back(membro_observacao_fiscal());
    l.push_back(membro_natureza_operacao());
    l.push_back(membro_cest());
    l.push_back(membro_aliquota_icms_estado());
    l.push_back(membro_rota());
    l.push_back(membro_classificacao_fiscal());
    // Each element is moved out, leaving the source vector with emptied members, so it must be a
    // list that nobody else goes on using.
    for (auto& m : membros_documentos_fiscais()) {
        l.push_back(std::move(m));
    }
    return l;
}

}  // namespace zx::cadastros_fiscais
