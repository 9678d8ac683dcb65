#pragma once
// "Emissão do Conhecimento de Transporte": one freight bill (CT-e) of MOV_CONHECIMENTO_TRANSPORTE
// at a time, with its documents carried and its value lines, over the movement family: numbered
// per company and series inside the save, locked while changed, saved in one transaction, and
// offered to the XML generation after every save.

#include "forms/janela_movimento.h"

#include <map>
#include <memory>
#include <optional>
#include <utility>

class QTabWidget;

namespace zx::forms {
class CampoCodigo;
}

namespace zx::transporte {

class Tfrmmov_conhecimento_transporte : public forms::JanelaMovimento {
public:
    explicit Tfrmmov_conhecimento_transporte(QWidget* pai = nullptr);
    ~Tfrmmov_conhecimento_transporte() override;

    // The tabs, inner pages and buttons that follow the record: one table of element and condition.
    void AtualizaAbas();
    void AtualizaAbaTomador();
    // TOTAL from the value lines flagged to add up (exact in 1/10 000), then base and ICMS.
    void CalculaTotais();
    // The company's nature `codigo` with its ICMS situation and the rate of the state it goes to.
    void AplicaNaturezaOperacao(const QString& codigo);
    // The interstate sharing of ICMS with the taker's state.
    void CalculaPartilhaICMS();

    // The person `codigo` copied into a party's columns (REMETENTE, DESTINATARIO, EXPEDIDOR,
    // RECEBEDOR or TOMADOR), and into the taker's when the CT-e names that party as its taker;
    // false, and the party cleared, when no person has the code.
    bool CarregaParticipante(int codigo, const QString& papel);
    void LimpaParticipante(const QString& papel);
    // "Consulta" beside the recipient: the lookup, then the customer's financial situation and
    // the data an NF-e needs of it.
    void sbdestinatarioClick();

    // Goods receipt `numero`'s invoices, each turned into a priced CT-e saved and generated in
    // turn (those whose CT-e is authorised or cancelled left alone); true when any was. A check
    // or a refusal stops the run on that invoice's CT-e, the earlier ones kept.
    bool GeraCTesRecebimento(int numero);
    // A new CT-e copied from the authorised one shown, for a collection ("coleta") or a
    // redelivery ("reentrega"), with the extra charge of its recipient's postcode range; left
    // unsaved for the user.
    void ClonaCTe(const QString& tipo);
    void btncoletaClick() { ClonaCTe(QStringLiteral("coleta")); }
    void btnreentregaClick() { ClonaCTe(QStringLiteral("reentrega")); }

    // The goods receipt whose invoices get CT-e when the window shows (0: none), handed over in
    // `numero_recebimento_cte` before the window is made.
    int NumeroRecebimento = 0;

protected:
    std::vector<db::Value> chaveInicial() const override;
    void novoRegistro() override;
    void antesLimpar() override;
    void valida() override;
    void podeAlterar() override;
    void aposGravar() override;
    // A CT-e saved whose file failed stays on screen, as stored, to be corrected.
    bool mantemGravado() const override { return geracaoFalhou_; }
    QWidget* primeiroCampo() const override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    // Enter's own moves out of a field (true: taken).
    bool enterSalta(QWidget* alvo);
    static forms::DeclaracaoJanelaMovimento declara(Tfrmmov_conhecimento_transporte* janela);
    void montaTela();
    void ligaCabecalho();
    void ligaValores();
    void tipoValorDigitado(db::Field& f, const QString& texto);
    void naturezaDigitada(db::Field& f, const QString& texto);
    void tributoDigitado(db::Field& f, const QString& texto);
    void ligaNaturezaTributo();
    void consultaTipoValor();
    void cadastroTipoValor();
    // The ICMS is due on this CT-e: by its nature, or the Simples Nacional company's rate to a
    // recipient of "Lucro Real ou Presumido".
    bool incideIcms(const QString& incide_natureza);
    QString avisoTotalZerado();

    // Documents carried (their own unit): the key grid, "Colar", the annulling documents.
    void montaDocumentos();
    void ligaDocumentos();
    void chaveNfeDigitada(db::Field& f, const QString& texto);
    void recusaChaveRepetida(const QString& chave);
    void colaChaveNfe(bool comoDigitada);
    // Item quantity and total of the company's own sales invoice with this key (0, 0 for others).
    std::pair<double, double> vendaPropria(const QString& chave);
    void somaCarga(double quantidade, double total);
    // What each typed key (by SEQ) added to the cargo, taken back when its row goes.
    std::map<int, std::pair<double, double>> somasNfe_;
    // What the row being typed had added before its first key of this edit (and whether
    // somasNfe_ held it): a row cancelled puts it back in place of what its new key added.
    struct AntesEdicaoNfe {
        int seq = 0;
        std::pair<double, double> soma;
        bool listada = false;
    };
    std::optional<AntesEdicaoNfe> antesEdicaoNfe_;

    // Parties and insurer (their own unit): one table of columns for the five parties.
    void montaParticipantes();
    void ligaParticipantes();
    bool carregaParticipante(int codigo, const QString& papel, bool avisa);
    void tomadorEscolhido(db::Field& f, const QString& texto);
    void tipoServicoEscolhido(db::Field& f, const QString& texto);
    void seguradoraEscolhida(const db::Value& codigo);
    // The shown state registrations of the recipient and the taker, as the document prints them.
    void mostraInscricoesParticipantes();
    std::map<QString, forms::CampoCodigo*> camposParticipantes_;
    bool participanteEscolhido_ = false;

    // Goods receipt generation (its own unit): the receipt's invoice rows, written with each CT-e.
    struct NotasRecebimentoCte;
    void geraAoMostrar();
    void preparaCteRecebimento(db::ClientDataSet& nota, bool novo);
    void gravaCteRecebimento();
    bool geraXmlRecebimento();
    // The CT-e's XML generated; false when it failed (the failure shown).
    bool geraXml(int serie, int numero);
    // Rows of another table applied after the CT-e's own in its save (null: none).
    void gravaJunto(db::ClientDataSet* linhas);
    std::shared_ptr<NotasRecebimentoCte> notasRecebimento_;
    bool gerandoRecebimento_ = false;
    bool geracaoFalhou_ = false;
    bool mostradaRecebimento_ = false;

    QTabWidget* abasDocumentos_ = nullptr;
    QTabWidget* abasSubstituicao_ = nullptr;
    bool calculando_ = false;
};

// The window as the screen registry makes it.
std::unique_ptr<QDialog> cria_tela_conhecimento_transporte(QWidget* pai);
void registra_tela_conhecimento_transporte();

}  // namespace zx::transporte
