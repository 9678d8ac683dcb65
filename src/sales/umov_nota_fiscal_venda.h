#pragma once
// The sales invoice window (NF-e, NFC-e, NFS-e and the paper invoice): a member of the
// movement window family over the invoice's own record (NotaFiscalVenda). The header stands
// above twelve tabs; the kind passed by the menu (`modelo_documento_fiscal`) and the company's
// switches decide caption, screen, tabs and fields when it is shown.
//
// Routines written elsewhere are reached through the call points below (save follow-up,
// printing, due dates, cancellation, header lookups and field exits); until one is wired in,
// its call point tells the user the action is not there.

#include "forms/janela_movimento.h"
#include "sales/nota_fiscal_venda.h"

#include <memory>

class QLabel;
class QPushButton;
class QTabWidget;

namespace zx::ui {
class LigacaoCampo;
}

namespace zx {

class RegistroNotaVenda;
class AcoesNotaVenda;

class Tfrmmov_nota_fiscal_venda : public forms::JanelaMovimento {
    Q_OBJECT

public:
    // The tabs, in the order they stand.
    enum class Aba {
        Importacao,             // " Dados da Importação "
        Produtos,               // " Produtos "
        Servicos,               // " Serviços "
        Transportadora,         // " Transportadora "
        Referenciada,           // " Nota Fiscal Referenciada "
        InformacoesAdicionais,  // " Informações Adicionais   "
        Financeiro,             // " Financeiro "
        Endereco,               // " Endereço de Cobrança / Entrega"
        Scan,                   // "Contingência SCAN"
        Pedidos,                // "Pedidos de Venda"
        Autorizacao,            // "Dados de Autorização da NFe"
        Devolucao,              // "Dados da Devolução"
    };
    // Grids by the record's line datasets.
    enum Grade : std::size_t { GradeProdutos = 0, GradeServicos = 1, GradeReferenciada = 2 };

    explicit Tfrmmov_nota_fiscal_venda(QWidget* pai = nullptr);
    ~Tfrmmov_nota_fiscal_venda() override;

    NotaFiscalVenda& nota();
    const TipoDocumentoNota& tipo() const { return tipo_; }
    bool utilizaNfe() const { return utiliza_nfe_; }
    // 0 a stored invoice, 1 a new one numbered at the save, 2 a new one under a typed free number.
    int estado_registro_nota();
    bool duplicando_registro = false;
    // Year of the company's own invoice a return refers to (0: none), kept by the referenced rows.
    int ano_nota_referenciada() const;

    // Controls by name ("edtcliente", "sbcliente", "btnexcluir", ...) and the tabs by Aba: the
    // family's campo, rotulo, ligacao, abas, pagina, mostraAba, abaVisivel, selecionaAba, focaCampo.

    // Buttons.
    void btnexcluirClick();
    void btnimprimirClick();
    void btnvisualizarClick();
    void sbconsultaClick();
    // Takes the invoice's row lock (stored invoice only); another holding it drops every
    // pending change, puts the focus on the number and passes the database's error on.
    void bloqueia_registro_nota_fiscal_venda();
    // The tabs, grids and buttons as the record shown calls for (after each opening).
    void aplicaRegistroAberto();

    // Call points: routines written in their own files.
    // After a successful apply, by kind and saved status (due dates, XML or invoicing, printing).
    void gravacao_concluida();
    void btnvencimentoClick();
    void btncancelarClick();
    void btncupomClick();
    void btnvisualizar_xmlClick();
    // "Devolver" on an authorised NF-e: the window fills itself with its return.
    void btndevolverClick();
    void lblimportarClick();
    void lblduplicarClick();
    // An invoice of the events list in place of the one shown (not while one is being typed).
    void mostra_nota_evento(int serie, int numero);
    // The printouts of "Imprimir" and "Visualizar", past their checks and question.
    void imprime_nota_faturada();
    bool imprime_danfe();  // true when printed (the invoice is then marked printed)
    void visualiza_danfe();
    // F3/F4 in a header field and its lookup button; true when the field has one.
    bool tecla_campo_cabecalho(const QString& nome, int tecla);
    void consulta_campo_cabecalho(const QString& nome);
    // A header field left by the user (its typed code checked and described).
    void saida_campo_cabecalho(const QString& nome);
    // Leaving the purpose box: the item grid's tax columns follow the purpose chosen.
    void cbfinalidade_emissao_nfeExit();
    // The company's defaults that come with their lookups (carrier, freight modality, collection
    // instruction, payment indicator, cost centre, chart of accounts), on a new header.
    void novo_registro_cabecalho();
    // The save's checks of the header lookups' owner, before the header is posted (abort to stop).
    void valida_cabecalho_complementar();

protected:
    std::vector<db::Value> chaveInicial() const override;
    void novoRegistro() override;
    void valida() override;
    void podeAlterar() override;
    void antesGravar() override;
    void aposGravar() override;
    void antesLimpar() override;
    QWidget* primeiroCampo() const override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void montaLayout();
    void configuraTipo();
    void aplicaChaves();
    void apos_acao_modal();
    bool reLe();
    void teclaEnter();
    // The stored XML's situation at the authority; its answer code (0: not asked or failed).
    int consultaSituacaoXml();
    void exclui_nota_aberta();
    void rateia_valores_itens();
    void verifica_devolucoes_pendentes();
    void verifica_troca_cliente_nota();
    void monta_observacao_legislacao();
    AcoesNotaVenda acoes_nota();  // the actions on the shown invoice (acoes_nota_venda.h)

    RegistroNotaVenda* registroNota_ = nullptr;
    TipoDocumentoNota tipo_;
    bool utiliza_nfe_ = false;
    std::vector<QString> titulosAbas_;
    bool aberturaFeita_ = false;
    bool mostrada_nota_ = false;
};

// Registers the window under its three screen names; the NFC-e and NFS-e names set their kind.
void registra_tela_nota_fiscal_venda();

}  // namespace zx
