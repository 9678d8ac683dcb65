#pragma once

#include <QString>
#include <QStringList>

#include "fiscal/layouts/danfe_report.h"
#include "platform/report/report.h"
#include "platform/report/row_source.h"

// Drawing helpers and the status reading shared by the portrait and landscape DANFE.
namespace zx::fiscal::danfe {

using report::Align;
using report::Band;
using report::Element;
using report::Font;

struct Fontes {
    Font legenda;  // box captions
    Font titulo;   // block titles
    Font valor;    // field values
    Font item;     // item rows
    Font memo;     // fixed-pitch additional data
    Font nome;     // emitter name
    Font endereco;
};
Fontes FontesDe(const TFonte& fonte);

constexpr unsigned kCinza = 0xFFE5E5E5;

Element& Caixa(Band& b, const QString& nome, QRectF r, double pena = 1.0);
Element& Linha(Band& b, const QString& nome, QPointF de, QPointF ate, double pena = 1.0);
Element& Texto(Band& b, const QString& nome, QRectF r, const QString& texto, const Font& f,
               Align a = Align::Left);
// A boxed field: its caption at the top, its value on the bottom edge.
void Campo(Band& b, const QString& nome, QRectF r, const QString& legenda, const QString& valor,
           const Fontes& f, Align a = Align::Left, int reducao = 0);

// What the header shows of the document's status and protocol.
struct Situacao {
    QString status;  // large text over the barcode area; empty: none
    bool faixa = false;
    QString textoFaixa;
    bool protocoloVisivel = true;
    QString legendaProtocolo = QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO");
    QString valorProtocolo;
    bool portal = false;
    bool segundaBarra = false;
    QString dadosContingencia;
    bool avisoContingencia = false;
    QString aviso1, aviso2;
};
Situacao SituacaoDe(const TNFe& nfe, const TZxNFeDANFeRL& c);

QString EnderecoLinha(const std::string& xLgr, const std::string& nro, const std::string& xCpl,
                      const QString& sepCpl);
// The pieces of the additional data in the order the box shows them; each starts a line.
QStringList PartesDadosAdicionais(const TNFe& nfe, const TZxNFeDANFeRL& c);
// The pieces wrapped into the box's lines and the continuation's text (";" removed from both).
struct DadosAdicionais {
    QString caixa;
    QString continuacao;
    int linhas = 0;
};
DadosAdicionais DistribuiDadosAdicionais(const TNFe& nfe, const TZxNFeDANFeRL& c, int linhasCaixa,
                                         int largura, int larguraContinuacao);

inline const char* kPortal = "www.nfe.fazenda.gov.br/portal";

}  // namespace zx::fiscal::danfe

namespace zx::fiscal::danfe {

// The item sub-report's rows: one per `det` item, its index in the field "ITEM".
class LinhasItens : public report::RowSource {
public:
    explicit LinhasItens(int quantidade) : n_(quantidade) {}
    void rewind() override { pos_ = 0; }
    bool eof() const override { return pos_ >= n_; }
    void next() override { ++pos_; }
    QStringList fieldNames() const override { return {QStringLiteral("ITEM")}; }
    bool hasField(const QString& nome) const override { return nome == QLatin1String("ITEM"); }
    QVariant value(const QString&) const override { return pos_; }

private:
    int n_;
    int pos_ = 0;
};

// Height in design pixels of a wrapped text in a column of the given width.
double AlturaTexto(const QString& texto, const Font& f, double largura);
double LarguraTexto(const QString& texto, const Font& f);
double AlturaLinha(const Font& f);
// Largest point size (down from `tamanho`) at which the text fits the width.
double TamanhoQueCabe(const QString& texto, Font f, double largura);

}  // namespace zx::fiscal::danfe
