#pragma once
// The purchase invoice window: incoming documents (supplier NF-e or paper invoice, freight
// bill, electricity bill, service invoice) over the invoice's own record (NotaFiscalCompra), a
// member of the movement window family. The top area (number, status, access key, imports)
// stands above seven tabs; header fields, totals, items, calculations, references and due
// dates are wired in by their own files (partes_nota_compra.h).

#include "forms/janela_movimento.h"
#include "purchasing/nota_fiscal_compra.h"

#include <QString>

class QLabel;
class QMouseEvent;
class QTabWidget;

namespace zx::ui {
class LigacaoCampo;
}

namespace zx {

class RegistroNotaCompra;

class Tfrmmov_nota_fiscal_compra : public forms::JanelaMovimento {
    Q_OBJECT

public:
    // The tabs, in the order they stand.
    enum class Aba {
        NotaFiscal,               // " Nota Fiscal "
        Itens,                    // " Itens da Nota Fiscal "
        ArquivoXml,               // "Dados do Arq. XML"
        Referenciada,             // " Nota Fiscal Referenciada "
        DadosAdicionais,          // " Dados Adicionais "
        ConhecimentoFrete,        // "Conhec. de Frete Vinculado"
        RemessaIndustrializacao,  // "Controle de Remessa de Industrialização"
    };
    // Grids by the record's line datasets.
    enum Grade : std::size_t { GradeItens = 0, GradeReferenciada = 1, GradeLegislacao = 2 };

    explicit Tfrmmov_nota_fiscal_compra(QWidget* pai = nullptr);
    ~Tfrmmov_nota_fiscal_compra() override;

    NotaFiscalCompra& nota();
    // 0 a stored invoice, 1 a new one numbered at the save, 2 a new one under a typed free number.
    int modo_inclusao();
    // An NF-e file handed over by the opener: imported on show, the window closes after the save.
    QString arquivo_xml_importacao;

    // Controls by name ("edtfornecedor", "sbfornecedor", "btnexcluir", ...) and the tabs by Aba:
    // the family's campo, rotulo, ligacao, abas, pagina, mostraAba, abaVisivel, selecionaAba,
    // focaCampo.

    // Takes or renews the shown invoice's row lock (stored invoice only); another holding it
    // drops every pending change, puts the focus on the number and passes the error on.
    void bloqueia_registro_nota();
    // Drops every pending change of the six datasets.
    void cancela_alteracoes_nota();
    // Another entry holds the sender's document (number and series): that entry is loaded with
    // the message and the answer is true.
    bool verifica_nota_ja_lancada(int fornecedor, int numero_nota, const QString& serie);
    void btnexcluirClick();
    void sbconsultaClick();
    // The tabs, boxes and buttons as the record shown calls for (after each opening).
    void aplicaRegistroAberto();

    // Call points of routines written in their own files.
    void lblimportar_produtosClick();  // "Importar Produtos ( F12 )"
    void lblimportar_notfisClick();    // "Importar Arquivo NOTFIS"
    void btnselecionar_arquivo_xmlClick();
    void btnexcluir_arquivo_xmlClick();
    void btnvisualizar_xmlClick();
    void btnvisualizar_pdfClick();

protected:
    void novoRegistro() override;
    void valida() override;
    void antesGravar() override;
    void aposGravar() override;
    void antesLimpar() override;
    QWidget* primeiroCampo() const override;
    void showEvent(QShowEvent* e) override;
    void done(int resultado) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void montaLayout();
    // The import link under the pointer blue, the other (or both, for none) black.
    void corLinksImportacao(QLabel* sob);
    void aplicaChaves();
    void apos_acao_modal();
    void apresentacao();
    void aviso_notas_pendentes();
    void exclui_nota_aberta();
    bool saltoTecla(QWidget* w, int tecla);

    RegistroNotaCompra* registroNota_ = nullptr;
    bool aberturaFeita_ = false;
    bool avisoPendentes_ = false;  // the opening's first new invoice warns of pending ones
    bool gravada_ = false;  // a save went through since the window opened
    QString tipoMostrado_;
};

// Registers the window under its screen name.
void registra_tela_nota_fiscal_compra();

}  // namespace zx
