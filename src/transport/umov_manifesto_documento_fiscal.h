#pragma once
// "Emissão do Manifesto Eletrônico de Documentos Fiscais": one cargo manifest (MDF-e, model 58)
// of MOV_MANIFESTO_DOC_ELETRONICO at a time, over the movement family, numbered per company and
// the company's MDF-e series, with its documents carried (each with where it is unloaded), its
// drivers and its loading cities in three grids, all written in one save.

#include "forms/janela_movimento.h"

#include <QString>

#include <array>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class QPushButton;

namespace zx::forms {
class CampoCodigo;
class CodigosCabecalho;
}  // namespace zx::forms

namespace zx::transporte {

class Tfrmmov_manifesto_documento_fiscal : public forms::JanelaMovimento {
public:
    explicit Tfrmmov_manifesto_documento_fiscal(QWidget* pai = nullptr);
    ~Tfrmmov_manifesto_documento_fiscal() override;

    // The highest number of the company and series plus 1 (1 for the first).
    int proximo_numero() const;
    // The series every query of the window uses: "0" followed by the company's SERIE_MDFE.
    int serie() const { return serie_; }
    // An access key's 44 characters in eleven groups of four.
    static QString formata_chave_acesso(const QString& chave);
    // Takes the stored manifest's lock (a new one: nothing).
    void bloqueia_registro();

    // "Excluir": only a pending manifest goes, with its three lists.
    void btnexcluirClick();

    // A vehicle code for the tractor (`reboque` 0) or a trailer (1, 2), chosen in the lookup or
    // typed.
    void veiculoEscolhido(int reboque, const db::Value& codigo, bool digitado);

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
    // What a document row added to the manifest's totals, by its SEQ.
    struct Soma {
        double valor = 0, peso = 0;
    };
    // What a key's document tells: where it is unloaded, its value and weight.
    struct DocumentoChave {
        int cidade = 0;
        QString nome_cidade;
        double valor = 0, peso = 0;
        bool achou = false;
    };

    // The documents grid's columns.
    enum ColunaDocumento {
        ColDocChave = 0,
        ColDocSerieNfe,
        ColDocNumeroNfe,
        ColDocSerieCte,
        ColDocNumeroCte,
        ColDocCidade,
        ColDocNomeCidade
    };

    static forms::DeclaracaoJanelaMovimento declara();
    static std::vector<forms::DeclaracaoGradeMovimento> declaraItens();
    // Rows of a grid with `coluna` filled, the row being typed included.
    int linhasInformadas(std::size_t grade, const char* coluna);
    void montaTela();
    void montaItens();
    void ligaDados();
    int transportadoraMdfe();  // the manifest's carrier (0: none)
    void ligaItens();
    void mostraColunasDocumento();
    void mostraAutorizacao();

    // Item entry.
    void chaveDigitada(db::Field& f);
    void antesPostarDocumento(db::ClientDataSet& ds);
    bool tipoRecusado(db::ClientDataSet& ds, const QString& digitos);
    bool chaveRepetida(db::ClientDataSet& ds, const QString& digitos);
    DocumentoChave le_documento(const QString& digitos, bool empresa_unica) const;
    void soma_totais_documento(int seq, const Soma& soma);
    void tiraTotaisDocumento(db::ClientDataSet& ds);
    void consultaDocumento();
    void consultaCidadeDescarregamento();
    void cidadeDigitada(db::Field& f);
    // A grid's lookup `tela` seeded with the row's `semente`; the chosen code's row read by `sql`
    // into the grid's columns (column <- query column), all cleared when it is gone.
    using ColunasConsulta = std::array<std::pair<const char*, const char*>, 3>;
    void consultaLinha(std::size_t grade, const QString& tela, const char* semente, const char* sql,
                       const ColunasConsulta& colunas);
    void consultaCondutor();
    void consultaCidadeCarregamento();
    // A driver's or loading city's code typed in its grid: its row read as the lookup reads it.
    void codigoDigitado(std::size_t grade, db::Field& f);

    int serie_ = 0;
    forms::CodigosCabecalho* codigos_ = nullptr;
    forms::CampoCodigo* veiculos_[3] = {nullptr, nullptr, nullptr};
    std::map<int, Soma> somas_;  // document rows typed since the manifest was shown
    // The cargo value the user typed in the header: the documents no longer add to it.
    bool valor_digitado_ = false;
    bool preenchendo_ = false;
    QPushButton* btnexcluir_ = nullptr;
};

// The window as the screen registry makes it.
std::unique_ptr<QDialog> cria_tela_manifesto_documento_fiscal(QWidget* pai);
void registra_tela_manifesto_documento_fiscal();

}  // namespace zx::transporte
