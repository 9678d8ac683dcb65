#pragma once
// "Emissão da Carta de Correção Eletrônica do CTe": the correction letters of the company's CT-e
// over the movement family, keyed by the CT-e's company, series and number and the letter's
// sequence within that CT-e (MOV_CARTA_CORRECAO_CTE), each with its corrections in a grid naming a
// registered field and its right value. A pending letter saved goes to the authority as the
// CT-e's correction event, and the answer is stored in the letter.

#include "forms/janela_movimento.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

class QLineEdit;
class QPushButton;

namespace zx::fiscal::cte {
class TZxCTe;
}

namespace zx::transporte {

// One correction: the registered field's group and name, and the right value.
struct CorrecaoCartaCte {
    QString grupo, campo, valor;
};

// What the correction event of a letter carries.
struct EventoCartaCorrecaoCte {
    QString chave;      // the CT-e's access key
    QString cnpj;       // the issuing company's CNPJ (digits)
    QDateTime emissao;  // the letter's date and time
    int seq = 0;        // the letter's sequence within the CT-e
    bool producao = false;
    std::vector<CorrecaoCartaCte> correcoes;  // in the grid's order, sent without item numbers
};

// The component's event batch emptied and filled with the letter's one correction event, ready
// for EnviaEvento (which signs and sends it) or for writing its XML.
void monta_evento_carta_correcao_cte(fiscal::cte::TZxCTe& cte, const EventoCartaCorrecaoCte& carta);

class Tfrmmov_carta_correcao_cte : public forms::JanelaMovimento {
public:
    explicit Tfrmmov_carta_correcao_cte(QWidget* pai = nullptr);
    ~Tfrmmov_carta_correcao_cte() override;

    // The letter shown (as stored) sent as the CT-e's correction event after the question; the
    // answer stored in it by its key.
    void gera_carta_correcao();
    // The batch a letter is sent under.
    int proximo_lote();

    // "Excluir": a pending letter goes with its corrections.
    void btnexcluirClick();
    // The letter lookup: the CT-e of the chosen letter (by the series it hands back).
    void consultaCarta();

protected:
    std::vector<db::Value> chaveInicial() const override;
    void novoRegistro() override;
    void antesLimpar() override;
    void valida() override;
    void podeAlterar() override;
    void aposGravar() override;
    QWidget* primeiroCampo() const override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    struct Conhecimento {
        bool achou = false;
        int serie = 0, numero = 0;
        QString destinatario, nome, endereco, identificacao;
        QDate emissao;
        double total = 0;
    };
    static forms::DeclaracaoJanelaMovimento declara();
    static Conhecimento le_conhecimento(int serie, int numero);
    void montaTela();
    void ligaDados();
    void mostraConhecimento();
    // The CT-e typed in "Número" (or chosen): a new letter under it, else a clean window.
    void numeroConhecimentoExit();
    void escolheConhecimento(int serie, int numero);
    void campoDigitado(db::Field& f);
    void consultaCampo();
    QString mensagemStatus(const QString& status, const QString& acao) const;

    Conhecimento cte_;
    bool mantemConhecimento_ = false;
    bool preenchendo_ = false;
    QLineEdit* edtnumero_cte_ = nullptr;
    QLineEdit *edtcliente_ = nullptr, *edtnome_cliente_ = nullptr, *edtendereco_ = nullptr,
              *edtemissao_nf_ = nullptr, *edttotal_ = nullptr;
    QPushButton* btnexcluir_ = nullptr;
    QPushButton* btnimprimir_ = nullptr;
};

// The window as the screen registry makes it.
std::unique_ptr<QDialog> cria_tela_carta_correcao_cte(QWidget* pai);
void registra_tela_carta_correcao_cte();

}  // namespace zx::transporte
